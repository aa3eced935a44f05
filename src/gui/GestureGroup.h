#pragma once

#include <juce_core/juce_core.h>

class AudioEditorBase;

// One host gesture per parameter over several writes: while a group lives, each parameter the
// editor writes joins a gesture that ends when the outermost group goes. A selection drag or a
// curve command is then one automation edit in the host, not scattered points.
class GestureGroup
{
public:
    explicit GestureGroup (AudioEditorBase& editor) noexcept;
    ~GestureGroup();

private:
    AudioEditorBase& editor;

    JUCE_DECLARE_NON_COPYABLE (GestureGroup)
};
