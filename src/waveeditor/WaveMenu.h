#pragma once

#include "SelectionController.h"
#include "WaveCommandRunner.h"
#include "WaveControlPopup.h"
#include "WaveFiles.h"

#include <functional>

class AudioEditorBase;

// What the curve editor's right-click menu does to the visible wave: select all, the drawing
// switches (through the curve editor, which repaints for them), flip, copy and paste, and wave
// files saved, loaded or dropped. Each change of points is one undo step and one host gesture;
// a refused file says why on the message screen and changes nothing.
class WaveMenu
{
public:
    struct Parts
    {
        AudioEditorBase& editor;
        WaveState& state;
        SelectionController& selection;
        WaveCommandRunner& commands;
    };

    using VisibleWave = std::function<int()>;
    using Toggle = std::function<void (int item)>;

    WaveMenu (Parts, bool editable, bool fixedGrid, VisibleWave, Toggle);

    WaveControlPopup::State popupState() const;
    void handle (int item);
    // A wave file's text for the visible wave.
    void load (const juce::String& text);
    void loadFile (const juce::File& file) { files.load (file); }
    juce::String programName() const;

private:
    Parts parts;
    bool editable, fixedGrid;
    VisibleWave visibleWave;
    Toggle toggle;
    WaveFiles files;
};
