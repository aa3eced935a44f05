// Opening a web address: the first opener on the PATH gets it, a machine without one says so, and
// no process is left behind in the host (here, the test process).

#include "../MessageLoop.h"
#include "gui/LinkOpener.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>

namespace
{
    // The PATH is a temporary folder while this lives, holding the scripts made in it.
    struct FakePath
    {
        FakePath() : saved (std::getenv ("PATH")) { setenv ("PATH", folder.getFile().getFullPathName().toRawUTF8(), 1); }
        ~FakePath() { setenv ("PATH", saved.toRawUTF8(), 1); }

        // An opener that writes the address it got to a file next to it and exits with status.
        juce::File addOpener (const juce::String& name, int status)
        {
            const auto log = folder.getFile().getChildFile (name + ".log");
            const auto script = folder.getFile().getChildFile (name);
            script.replaceWithText ("#!/bin/sh\necho \"$1\" > '" + log.getFullPathName() + "'\nexit " + juce::String (status) + "\n",
                                    false, false, "\n");
            script.setExecutePermission (true);
            return log;
        }

        juce::TemporaryFile folder;
        juce::String saved;
    };

    bool noChildLeft()
    {
        return waitpid (-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
    }

    const juce::URL address ("https://example.org/update?product=orvanta");
}

TEST (LinkOpener, TheFirstOpenerOnThePathGetsTheAddressAndNothingIsLeftBehind)
{
    FakePath path;
    ASSERT_TRUE (path.folder.getFile().createDirectory());
    const auto log = path.addOpener ("sensible-browser", 0);
    path.addOpener ("firefox", 0);
    int failures = 0;
    LinkOpener opener ([&] { ++failures; });

    ASSERT_TRUE (opener.open (address));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! opener.isWaiting(); }));
    EXPECT_EQ (failures, 0);
    EXPECT_EQ (log.loadFileAsString().trim(), address.toString (true));
    EXPECT_TRUE (noChildLeft());
}

TEST (LinkOpener, SaysWhenNoBrowserStarted)
{
    FakePath path;
    ASSERT_TRUE (path.folder.getFile().createDirectory());

    for (const bool withFailingOpener : { false, true })
    {
        if (withFailingOpener)
            path.addOpener ("xdg-open", 3);   // found, but it finds no browser

        int failures = 0;
        LinkOpener opener ([&] { ++failures; });
        ASSERT_TRUE (opener.open (address));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return ! opener.isWaiting(); }));
        EXPECT_EQ (failures, 1) << withFailingOpener;
        EXPECT_TRUE (noChildLeft());
    }
}
