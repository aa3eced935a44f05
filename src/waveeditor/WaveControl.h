#pragma once

#include "../dsp/ScopeTraceSet.h"
#include "../dsp/WaveState.h"
#include "../gui/AudioControl.h"
#include "../gui/CursorHider.h"
#include "../gui/Palette.h"
#include "../gui/TimerSlave.h"
#include "../gui/ValueFormatters.h"
#include "DrawingEdits.h"
#include "DrawingModes.h"
#include "OscilloscopeView.h"
#include "SelectionController.h"
#include "PointDrag.h"
#include "WaveCommandRunner.h"
#include "WaveControlPopup.h"
#include "WaveEdit.h"
#include "WaveMenu.h"
#include "WaveGeometry.h"
#include "WaveModifier.h"
#include "WavePainter.h"
#include "WavePointWriter.h"
#include "WaveTransforms.h"

#include <memory>

class AudioEditorBase;

// The curve editor: shows one of the ten waves as the processor rendered it, its points, the
// time and value grids, the LFO's play position and, behind the curve, the oscilloscope.
//
// The control never owns the points: they are host parameters, mirrored in the processor's
// WaveState, and the control changes them only by writing those parameters through the editor.
// In the transposed layout (the product's) time runs from top to bottom and the value across.
//
// It is the mouse and key handling over parts of its own: the geometry, the point queries and
// edit rules (WaveTransforms), the point writer, the painter and oscilloscope views, and the
// selection's controller.
class WaveControl : public AudioControl,
                    public TimerSlave,
                    public juce::Component,
                    public juce::FileDragAndDropTarget
{
public:
    struct Options
    {
        juce::Colour colour = Palette::highlight;
        bool transposed = true;
        ScopeTraceSet* oscilloscope = nullptr;   // not owned; null for no oscilloscope
        bool lockFirstPoint = false, lockSecondPoint = false;
        bool editable = true;          // draws the curve and accepts editing
        bool gridAndPoints = true;     // draws the grid, the borders and the markers
        bool fixedGrid = false;        // ignores triplets and the value grid
    };

    static constexpr const char* enterMessage = "Click the Vostrelle logo for help on wave editing.";

    WaveControl (AudioEditorBase& editor, WaveState& waveState, const Options& options);
    ~WaveControl() override;

    void showWave (int wave);
    int getVisibleWave() const noexcept { return scene.visibleWave; }
    void setValueName (const juce::String& name);
    void setPlayPosition (float phase, float rate);

    // Runs a command on the visible wave as one undo step and one host gesture.
    void modify (WaveModifier command);
    void toggleStepsDrawing (bool fromPopup = false);
    // Freehand drawing: a left drag draws a stroke that becomes points on release.
    void toggleFreehandDrawing();
    void toggleSnap();
    void toggleTriplets();

    // What the items of the popup menu (a right-click on empty space) do.
    void handlePopupItem (int item);

    //==============================================================================
    void respond (const Event&) override;
    void parameterStepChanged (int index, int step) override;
    void parameterValueChanged (int index, float value) override;
    void tick() override;
    void visibilityChanged() override;
    void resized() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

    // A dropped wave file replaces the visible wave, as "Load wave..." does.
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    WaveSnapshot& mirror (int wave) noexcept { return state.waves[(size_t) wave]; }
    const WaveSnapshot& mirror (int wave) const noexcept { return state.waves[(size_t) wave]; }
    WaveTransforms::GridOptions grid() const noexcept { return WaveTransforms::GridOptions::of (state, fixedGrid); }
    juce::Point<int> timeValueOf (const juce::MouseEvent&) const noexcept;
    int pointIndexAt (int wave, juce::Point<int> timeValue) const noexcept;
    void changed (int wave);
    void postStatus (const juce::String&);
    bool canEdit() const noexcept { return editable && gridAndPoints; }

    void pressLeft (const juce::MouseEvent&);
    void pressRight (const juce::MouseEvent&);
    bool createPoint (int wave, juce::Point<int> timeValue, int type);
    void drawSteps (int wave, juce::Point<int> timeValue);
    void beginPointDrag (const juce::MouseEvent&);
    void dragPoint (const juce::MouseEvent&);
    void endPointDrag();
    void hover (const juce::MouseEvent&);
    void finishStroke (bool snapping);
    void toggleFromMenu (int item);

    SelectionController::Callbacks selectionCallbacks();

    WaveState& state;
    const bool editable, gridAndPoints, fixedGrid;
    WaveGeometry geometry;
    WavePainter::Scene scene;
    WavePointWriter writer;
    SelectionController selection;
    WaveCommandRunner commands;
    PointDrag pointDrag;
    DrawingEdits drawing;
    DrawingModes modes;
    WaveMenu menu;
    std::unique_ptr<OscilloscopeView> oscilloscope;   // children, behind the selection
    std::unique_ptr<WavePainter> painter;
    WaveControlPopup popup;
    juce::String valueName;
    ValueFormatter valueFormatter = nullptr;
    CursorHider cursorHider { *this };

    // The press in progress: its edit, and what it did.
    std::unique_ptr<WaveEdit> pressEdit, selectionEdit;
    enum class PressAction { none, created, pickedUp };
    PressAction lastPressAction = PressAction::none;
    bool leftPress = false, previousLeftPress = false;
    int dragWave = 0;
    int hoveredWave = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveControl)
};
