#pragma once

#include <cstddef>

// Counts calls of the allocator (operator new and delete in every form, and the malloc family),
// and calls that can block (mutex and read-write locks, condition and semaphore waits, sleeps),
// made on a thread while it is inside a Scope. Other threads, and this one outside a scope, are
// not counted; a try-lock never blocks and is not counted. Only in an executable of its own
// without sanitizers, which replace the allocator themselves.
class AllocationCounter
{
public:
    class Scope
    {
    public:
        Scope() noexcept;
        ~Scope();
        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;
    };

    // Allocator calls counted since the last reset, on every thread.
    static long calls() noexcept;
    // Calls that can block, counted since the last reset, on every thread.
    static long waits() noexcept;
    static void reset() noexcept;
};
