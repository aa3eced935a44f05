/*
 * Replaces the C allocation functions and every global operator new and delete, and interposes the
 * blocking pthread, semaphore and sleep calls. Each such call adds to a process-wide atomic total,
 * but only while the calling thread's flag is set. Allocation forwards to glibc's internal
 * __libc_* entry points. Each blocking wrapper looks up the next definition with dlsym on its
 * first call. A test resets, opens a Scope, runs its code, then reads calls or waits.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>
#include <time.h>
#include <unistd.h>

extern "C"
{
    // Calling glibc's internal entry points directly means the allocator replacements forward
    // without any symbol lookup, so they work from the process's first allocation.
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
}

namespace
{
    // Initial-exec TLS needs no allocation on first use, so the hooks may read it.
    __attribute__ ((tls_model ("initial-exec"))) thread_local bool counting = false;
    // Totals from every thread that is inside a scope. Only the sums matter, so the increments
    // need no ordering.
    std::atomic<long> counted { 0 };
    std::atomic<long> countedWaits { 0 };

    void note() noexcept
    {
        if (counting)
            counted.fetch_add (1, std::memory_order_relaxed);
    }

    void noteWait() noexcept
    {
        if (counting)
            countedWaits.fetch_add (1, std::memory_order_relaxed);
    }

    // The C library's own function that an interposed one below forwards to.
    template <typename Function>
    Function next (const char* name) noexcept
    {
        // RTLD_NEXT skips this executable's own definition and returns the next one in load order.
        // An interposed function therefore reaches the C library rather than calling itself.
        return reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
    }

    // Counts a call that can block, then makes it.
    template <typename Result, typename... Args>
    Result blocking (Result (*&real) (Args...), const char* name, Args... args)
    {
        // The real function is looked up on the first call and kept in the caller's static pointer
        // for later calls.
        if (real == nullptr)
            real = next<Result (*) (Args...)> (name);

        noteWait();
        return real (args...);
    }

    void* allocate (size_t size)
    {
        note();
        // A zero-byte request is made as one byte, so new yields a distinct non-null pointer. A
        // null result becomes bad_alloc, as a throwing new requires.
        if (void* p = __libc_malloc (size == 0 ? 1 : size))
            return p;
        throw std::bad_alloc();
    }

    void* allocateAligned (size_t size, std::align_val_t alignment)
    {
        note();
        // align_val_t converts to the plain alignment value that memalign takes.
        if (void* p = __libc_memalign ((size_t) alignment, size == 0 ? 1 : size))
            return p;
        throw std::bad_alloc();
    }

    void release (void* p) noexcept
    {
        // Freeing null is not counted, so deleting a null pointer leaves the total unchanged.
        if (p != nullptr)
            note();
        __libc_free (p);
    }
}

// The flag is a per-thread bool, so scopes do not nest: an inner Scope's destructor clears the
// flag for the outer one too.
AllocationCounter::Scope::Scope() noexcept { counting = true; }
AllocationCounter::Scope::~Scope() { counting = false; }
long AllocationCounter::calls() noexcept { return counted.load(); }
long AllocationCounter::waits() noexcept { return countedWaits.load(); }
void AllocationCounter::reset() noexcept { counted.store (0); countedWaits.store (0); }

//==============================================================================
extern "C"
{
    // The C functions count each call but pass sizes and pointers through unchanged. Unlike
    // operator new, malloc(0) keeps glibc's own result.
    void* malloc (size_t size) { note(); return __libc_malloc (size); }
    void* calloc (size_t n, size_t size) { note(); return __libc_calloc (n, size); }
    void* realloc (void* p, size_t size) { note(); return __libc_realloc (p, size); }
    void free (void* p) { release (p); }
    void* memalign (size_t alignment, size_t size) { note(); return __libc_memalign (alignment, size); }
    // aligned_alloc is served by memalign.
    void* aligned_alloc (size_t alignment, size_t size) { note(); return __libc_memalign (alignment, size); }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        note();
        *result = __libc_memalign (alignment, size);
        // On failure, result is left null and the error code is returned instead of being set in
        // errno.
        return *result != nullptr ? 0 : 12; // ENOMEM
    }
}

void* operator new (size_t size) { return allocate (size); }
void* operator new[] (size_t size) { return allocate (size); }
// The nothrow forms count and raise a zero size like allocate, but return null on failure instead
// of throwing.
void* operator new (size_t size, const std::nothrow_t&) noexcept { note(); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new[] (size_t size, const std::nothrow_t&) noexcept { note(); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new (size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (size_t size, std::align_val_t a) { return allocateAligned (size, a); }
// Every delete form, sized or aligned, goes through release, so each one counts once and frees
// with glibc's free.
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, size_t) noexcept { release (p); }
void operator delete[] (void* p, size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, size_t, std::align_val_t) noexcept { release (p); }

//==============================================================================
extern "C"
{
    // Only the blocking lock calls are interposed; trylock variants reach the C library uncounted.
    // Each wrapper keeps its own static pointer to the real function.
    int pthread_mutex_lock (pthread_mutex_t* m)
    {
        static int (*real) (pthread_mutex_t*) = nullptr;
        return blocking (real, "pthread_mutex_lock", m);
    }

    int pthread_rwlock_rdlock (pthread_rwlock_t* l)
    {
        static int (*real) (pthread_rwlock_t*) = nullptr;
        return blocking (real, "pthread_rwlock_rdlock", l);
    }

    int pthread_rwlock_wrlock (pthread_rwlock_t* l)
    {
        static int (*real) (pthread_rwlock_t*) = nullptr;
        return blocking (real, "pthread_rwlock_wrlock", l);
    }

    int pthread_cond_wait (pthread_cond_t* c, pthread_mutex_t* m)
    {
        static int (*real) (pthread_cond_t*, pthread_mutex_t*) = nullptr;
        return blocking (real, "pthread_cond_wait", c, m);
    }

    int pthread_cond_timedwait (pthread_cond_t* c, pthread_mutex_t* m, const struct timespec* t)
    {
        static int (*real) (pthread_cond_t*, pthread_mutex_t*, const struct timespec*) = nullptr;
        return blocking (real, "pthread_cond_timedwait", c, m, t);
    }

    int pthread_cond_clockwait (pthread_cond_t* c, pthread_mutex_t* m, clockid_t clock, const struct timespec* t)
    {
        static int (*real) (pthread_cond_t*, pthread_mutex_t*, clockid_t, const struct timespec*) = nullptr;
        return blocking (real, "pthread_cond_clockwait", c, m, clock, t);
    }

    int sem_wait (sem_t* s)
    {
        static int (*real) (sem_t*) = nullptr;
        return blocking (real, "sem_wait", s);
    }

    int sem_timedwait (sem_t* s, const struct timespec* t)
    {
        static int (*real) (sem_t*, const struct timespec*) = nullptr;
        return blocking (real, "sem_timedwait", s, t);
    }

    // Sleeps are counted whatever their duration, including zero.
    int usleep (useconds_t microseconds)
    {
        static int (*real) (useconds_t) = nullptr;
        return blocking (real, "usleep", microseconds);
    }

    int nanosleep (const struct timespec* duration, struct timespec* remaining)
    {
        static int (*real) (const struct timespec*, struct timespec*) = nullptr;
        return blocking (real, "nanosleep", duration, remaining);
    }

    int clock_nanosleep (clockid_t clock, int flags, const struct timespec* t, struct timespec* remaining)
    {
        static int (*real) (clockid_t, int, const struct timespec*, struct timespec*) = nullptr;
        return blocking (real, "clock_nanosleep", clock, flags, t, remaining);
    }
}
