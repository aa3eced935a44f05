#include "LinkOpener.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    // Tries each opener given after the address; writes its exit status, or 127 when none was
    // found, to descriptor 3.
    const char* const script =
        "url=\"$1\"; shift; "
        "for o in \"$@\"; do if command -v \"$o\" >/dev/null 2>&1; then "
        "\"$o\" \"$url\" >/dev/null 2>&1; echo $? >&3; exit 0; fi; done; echo 127 >&3";

    constexpr int pollMilliseconds = 100;

    // Runs the program in a process of its own that is no child of this one, its input and
    // output on /dev/null and descriptor 3 on a pipe; the pipe's read end (non-blocking), or -1.
    int startDetached (std::vector<char*>& argv)
    {
        int ends[2];

        if (pipe2 (ends, O_CLOEXEC) != 0)
            return -1;

        const int devNull = ::open ("/dev/null", O_RDWR | O_CLOEXEC);
        const pid_t middle = fork();

        if (middle == 0)
        {
            // The middle process only forks the program and leaves: the program then belongs to init.
            if (fork() == 0)
            {
                setsid();
                dup2 (devNull, 0);
                dup2 (devNull, 1);
                dup2 (devNull, 2);
                dup2 (ends[1], 3);   // dup2 clears close-on-exec on the copy

                for (int fd = 4; fd < 1024; ++fd)   // the host's own descriptors stay with the host
                    close (fd);

                execv (argv[0], argv.data());
                _exit (127);
            }

            _exit (0);
        }

        close (ends[1]);

        if (devNull >= 0)
            close (devNull);

        if (middle < 0)
        {
            close (ends[0]);
            return -1;
        }

        while (waitpid (middle, nullptr, 0) < 0 && errno == EINTR) {}

        fcntl (ends[0], F_SETFL, O_NONBLOCK);
        return ends[0];
    }
}

const juce::StringArray LinkOpener::openers { "xdg-open", "sensible-browser", "x-www-browser", "firefox", "chromium" };

LinkOpener::LinkOpener (Failure whenNoBrowserStarted) : failure (std::move (whenNoBrowserStarted))
{
}

LinkOpener::~LinkOpener()
{
    stopWaiting();
}

bool LinkOpener::open (const juce::URL& url)
{
    stopWaiting();

    // Everything the children use is made before the fork: after it only exec-safe calls.
    std::vector<std::string> words { "/bin/sh", "-c", script, "link-opener", url.toString (true).toStdString() };
    for (const auto& o : openers)
        words.push_back (o.toStdString());

    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back (w.data());
    argv.push_back (nullptr);

    readEnd = startDetached (argv);

    if (readEnd < 0)
    {
        failure();
        return false;
    }

    reply.clear();
    startTimer (pollMilliseconds);
    return true;
}

void LinkOpener::timerCallback()
{
    char buffer[16];
    const auto n = read (readEnd, buffer, sizeof (buffer));

    if (n > 0)
    {
        reply += juce::String (buffer, (size_t) n);
        return;
    }

    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;

    // The shell is done (end of file) or the pipe broke: a status other than 0 is a failure.
    const bool started = reply.trim() == "0";
    stopWaiting();

    if (! started)
        failure();
}

void LinkOpener::stopWaiting()
{
    stopTimer();

    if (readEnd >= 0)
        close (readEnd);

    readEnd = -1;
}
