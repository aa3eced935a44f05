// The user's window zoom, kept in a settings file.

#include "gui/ZoomSetting.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
    // The settings file lies two folders below a path that does not exist yet, so saving must
    // create them. The destructor removes the whole tree written there.
    struct ZoomSettingTest : testing::Test
    {
        juce::TemporaryFile folder;
        juce::File file = folder.getFile().getChildFile ("Product").getChildFile ("Product.settings");
        ~ZoomSettingTest() override { folder.getFile().deleteRecursively(); }
    };
}

TEST_F (ZoomSettingTest, AZoomSavedIsTheZoomTheNextReaderLoads)
{
    // The default is 100 when no file exists.
    EXPECT_EQ (ZoomSetting (file).load(), 100) << "nothing stored yet";

    ZoomSetting setting (file);
    ASSERT_TRUE (setting.save (175));
    EXPECT_TRUE (file.existsAsFile()) << "the folder is made";
    // A fresh ZoomSetting reads the value, so the load comes from the file and not from the saving
    // object.
    EXPECT_EQ (ZoomSetting (file).load(), 175);

    ASSERT_TRUE (setting.save (250));
    EXPECT_EQ (ZoomSetting (file).load(), 250);
}

TEST_F (ZoomSettingTest, AFileThatHoldsNoStepLoadsTheDefault)
{
    // Empty text, text that is not XML, 130 (not a step) and −5 must each fall back to 100.
    for (const char* text : { "", "not a settings file", "<PROPERTIES><VALUE name=\"windowZoomPercent\" val=\"130\"/></PROPERTIES>",
                              "<PROPERTIES><VALUE name=\"windowZoomPercent\" val=\"-5\"/></PROPERTIES>" })
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (text));
        EXPECT_EQ (ZoomSetting (file).load(), 100) << text;
    }
}

TEST_F (ZoomSettingTest, ASettingThatCannotBeWrittenSaysSo)
{
    // A plain file at the folder's path keeps the directory from being made, so save must return
    // false.
    ASSERT_TRUE (folder.getFile().replaceWithText ("a file where the folder should be"));
    EXPECT_FALSE (ZoomSetting (file).save (200));
}

TEST_F (ZoomSettingTest, LivesInTheUsersConfigFolder)
{
    // The variable's previous state is kept and restored, so later tests see the environment
    // unchanged.
    const auto* before = std::getenv ("XDG_CONFIG_HOME");
    const std::string saved = before != nullptr ? before : "";

    setenv ("XDG_CONFIG_HOME", "/tmp/config-here", 1);
    EXPECT_EQ (ZoomSetting::fileFor ("Orvanta2").getFullPathName(), "/tmp/config-here/Orvanta2/Orvanta2.settings");
    // A relative value is ignored, and the file falls back to ~/.config.
    setenv ("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_EQ (ZoomSetting::fileFor ("Orvanta2"), juce::File ("~/.config/Orvanta2/Orvanta2.settings"));

    if (before != nullptr)
        setenv ("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv ("XDG_CONFIG_HOME");
}
