/*
 * Turns one wave's mouse, key, parameter and timer events into edits through helper objects built
 * in the constructor. Every change goes through the point writer, which sets host parameters.
 * Their echoes come back through parameterStepChanged and parameterValueChanged, which repaint
 * only the visible wave. The painter reads the scene fields set here: visible wave, active point,
 * dragging, stroke and step preview. A left press holds a WaveEdit in pressEdit until mouseUp, so
 * a press's creation, drag or stroke stays inside that edit. Single changes such as commands,
 * right-click type cycling and double-click reset open their own short-lived WaveEdit.
 */
#include "WaveControl.h"

#include "../events/Event.h"
#include "../events/EventKinds.h"
#include "../gui/AudioEditorBase.h"
#include "../dsp/WavePoint.h"
#include "CurveModifiers.h"
#include "PointQueries.h"
#include "WaveHistory.h"

// The list follows member declaration order: the writer is built before selection, commands,
// pointDrag and drawing, which take it. menu is built after commands, so the runner reaches menu's
// program name only through a lambda called later.
WaveControl::WaveControl (AudioEditorBase& owner, WaveState& waveState, const Options& options)
    : AudioControl (owner, -1),
      TimerSlave (owner),
      state (waveState),
      editable (options.editable),
      gridAndPoints (options.gridAndPoints),
      fixedGrid (options.fixedGrid),
      geometry (WaveGeometry::ofSize (options.transposed, 0, 0)),
      writer (waveState, { options.lockFirstPoint, options.lockSecondPoint },
              [this] (int index, int step) { setParameterStep (index, step); },
              [this] (int index, float value) { setParameterValue (index, value); }),
      selection (*this, owner, waveState, geometry, selectionCallbacks()),
      commands (waveState, writer, selection, options.fixedGrid, [this] (const juce::String& text) { postStatus (text); },
                [this] { return menu.programName(); }),
      pointDrag (waveState, geometry, writer, options.fixedGrid,
                 [this] (juce::Point<int> local) { getEditor().getPointer().moveTo (localPointToGlobal (local)); }),
      drawing (waveState, geometry, writer, options.fixedGrid, [this] (const juce::String& text) { postStatus (text); }),
      modes (waveState, [this] (int kind) { postAction (kind); }, [this] (const juce::String& text) { postStatus (text); }),
      menu ({ owner, waveState, selection, commands }, options.editable, options.fixedGrid, [this] { return scene.visibleWave; },
            [this] (int item) { toggleFromMenu (item); }),
      painter (std::make_unique<WavePainter> (waveState, geometry, scene,
                                              WavePainter::Style { options.colour, options.editable,
                                                                   options.gridAndPoints, options.fixedGrid })),
      popup (owner.getLayout())
{
    setWantsKeyboardFocus (true);
    // A non-editing control loses undo and redo along with editing.
    commands.setHistoryEnabled (options.editable);

    // The oscilloscope is shown only in the transposed layout and only when a trace set was
    // supplied.
    if (options.oscilloscope != nullptr && options.transposed)
    {
        // The zoom from the editor's mirror: the record itself belongs to the audio thread's drain.
        oscilloscope = std::make_unique<OscilloscopeView> (*options.oscilloscope, waveState, geometry, options.colour, [&owner] {
            return ScopeTrace::zoomOf (owner.mirrorEntry (ParameterLayout::oscilloscopeZoom).value);
        });
        addAndMakeVisible (*oscilloscope);
    }

    addAndMakeVisible (*painter);
    // A default geometry supplies the product's lengths; the transposed layout swaps them between
    // width and height.
    const WaveGeometry product;
    setSize (options.transposed ? product.valueLength : product.timeLength,
             options.transposed ? product.timeLength : product.valueLength);

    subscribe (EventKinds::programLoaded);
    subscribe (EventKinds::processingReleased);
    subscribe (EventKinds::processingPrepared);
}

WaveControl::~WaveControl() = default;

SelectionController::Callbacks WaveControl::selectionCallbacks()
{
    // In order: the selection's start opens a WaveEdit kept in selectionEdit, its end resets it,
    // the third records a history snapshot, and the fourth writes points through the same writer.
    return {
        [this] (int wave) { selectionEdit = std::make_unique<WaveEdit> (getEditor(), state, wave); },
        [this] (int) { selectionEdit.reset(); },
        [this] (int wave) { WaveHistory (state, wave).record(); },
        [this] (int wave, const WaveSnapshot& points) { writer.write (wave, points); }
    };
}

//==============================================================================
void WaveControl::showWave (int wave)
{
    // Showing the already visible wave keeps the selection.
    if (wave == scene.visibleWave)
        return;

    // A selection belongs to the wave it was made on, so it is dropped before switching.
    selection.remove();
    scene.visibleWave = wave;
    repaint();
}

void WaveControl::setValueName (const juce::String& name)
{
    valueName = name;
    // The formatter inverts y, so y 0.25 is shown as formatPanPosition (0.75); the name is kept
    // separately for the drag readout.
    valueFormatter = [] (float y) { return formatPanPosition (1.0f - y); };
}

void WaveControl::setPlayPosition (float phase, float rate)
{
    scene.showPlayPosition (phase, rate);
}

//==============================================================================
void WaveControl::respond (const Event& e)
{
    switch (e.getKind())
    {
        // A loaded program replaces the points, so any selection is dropped.
        case EventKinds::programLoaded: selection.remove(); break;
        case EventKinds::processingReleased: scene.inactiveLook = true; repaint(); break;
        case EventKinds::processingPrepared: scene.inactiveLook = false; repaint(); break;
        default: break;
    }
}

void WaveControl::parameterStepChanged (int index, int step)
{
    // A point parameter is mapped back to its wave; any other stepped parameter is taken as the
    // wave selector, and its step becomes the visible wave.
    if (writer.isPointParameter (index))
        changed (writer.followStep (index, step));
    else
        showWave (step);
}

void WaveControl::parameterValueChanged (int index, float value)
{
    changed (writer.followValue (index, value));
}

void WaveControl::changed (int wave)
{
    // Changes to hidden waves cost no repaint.
    if (wave == scene.visibleWave)
        repaint();
}

void WaveControl::tick()
{
    // The play position arrives from the audio thread in the editor's atomics; here it is only
    // read, so the scene stays the message thread's own.
    const auto position = getEditor().getPlayPosition();

    if (position.reported)
        setPlayPosition (position.phase, position.rate);

    // The flag is per wave and may be null; exchange (false) clears it, so each raised flag causes
    // one repaint.
    auto* flag = state.displayFlags[(size_t) scene.visibleWave];

    const bool scopeShown = oscilloscope != nullptr && oscilloscope->isShowing();

    // While the scope shows, or the play position is drawn over the grid, the control repaints on
    // every tick.
    if (scopeShown || (editable && flag != nullptr && flag->exchange (false)) || (scene.playPositionShown && gridAndPoints))
        repaint();
}

void WaveControl::visibilityChanged()
{
    if (! isVisible())
        selection.remove();
}

void WaveControl::resized()
{
    // The traces keep their own column count (580, the product's time span): it is read by the
    // capture on the audio thread, so the view leaves it alone.
    geometry = WaveGeometry::ofSize (geometry.transposed, getWidth(), getHeight());

    if (oscilloscope != nullptr)
        oscilloscope->setBounds (getLocalBounds());

    painter->setBounds (getLocalBounds());
    // The selection is refitted to the new pixel geometry before repainting.
    selection.fit (true);
    repaint();
}

//==============================================================================
juce::Point<int> WaveControl::timeValueOf (const juce::MouseEvent& e) const noexcept
{
    return geometry.toTimeValue (e.getPosition());
}

int WaveControl::pointIndexAt (int wave, juce::Point<int> timeValue) const noexcept
{
    // -1 when no point is near the position.
    return PointQueries::nearest (mirror (wave), geometry, timeValue);
}

void WaveControl::postStatus (const juce::String& text)
{
    postString (EventKinds::statusText, text);
}

//==============================================================================
void WaveControl::mouseEnter (const juce::MouseEvent&)
{
    if (gridAndPoints)
        postStatus (enterMessage);
}

void WaveControl::mouseExit (const juce::MouseEvent&)
{
    if (! gridAndPoints)
        return;

    postStatus ({});

    // Repaint only if a hover highlight or step preview is on screen; during a drag the active
    // point is kept.
    if ((! scene.dragging && scene.activePoint != -1) || scene.stepPreview)
        repaint();

    if (! scene.dragging)
        scene.activePoint = -1;

    scene.stepPreview = false;
}

void WaveControl::mouseDown (const juce::MouseEvent& e)
{
    if (! canEdit())
        return;

    // Both flags are kept so that a double click counts only when both presses were left presses.
    previousLeftPress = leftPress;
    leftPress = e.mods.isLeftButtonDown();

    if (e.mods.isRightButtonDown())
        pressRight (e);
    else if (leftPress)
        pressLeft (e);
}

void WaveControl::pressLeft (const juce::MouseEvent& e)
{
    // The second press of a double click starts nothing; mouseDoubleClick handles it.
    if (scene.dragging || e.getNumberOfClicks() >= 2)
        return;

    // dragWave pins the press to this wave, so later calls in the gesture edit it even if the
    // visible wave changes.
    dragWave = scene.visibleWave;
    // The edit lasts until mouseUp or endPointDrag resets pressEdit.
    pressEdit = std::make_unique<WaveEdit> (getEditor(), state, dragWave);
    const auto at = timeValueOf (e);
    lastPressAction = PressAction::none;
    const int hit = pointIndexAt (dragWave, at);

    // Freehand drawing takes the press unless the band modifiers are held; the stroke starts at
    // the press point.
    if (state.freehandDrawing && ! CurveModifiers::bandsAnywhere (e.mods))
    {
        selection.remove();
        scene.stroke = { at.toFloat() };
        return;
    }

    // Shift on empty space, or the band modifiers anywhere, start a rubber band instead of an
    // edit.
    if ((hit == -1 && e.mods.isShiftDown()) || CurveModifiers::bandsAnywhere (e.mods))
    {
        selection.remove();
        selection.startRubberBand (e.getPosition(), dragWave);
        return;
    }

    // On empty space a click first clears an existing selection; only without one does it draw
    // steps or create a point, and creation needs the time to lie inside the wave.
    if (hit == -1)
    {
        if (selection.hasSelection())
            selection.remove();
        else if (state.stepsDrawing)
            drawSteps (dragWave, at);
        else if (geometry.containsTime (at.x) && createPoint (dragWave, at, e.mods.isCtrlDown() ? 3 : 1))
        {
            // createPoint has already set dragging and the active slot, so the new point follows
            // the mouse at once.
            lastPressAction = PressAction::created;
            beginPointDrag (e);
        }

        return;
    }

    // Marked as picked up so a following double click may reset this point's type.
    scene.activePoint = hit;
    scene.dragging = true;
    lastPressAction = PressAction::pickedUp;
    beginPointDrag (e);
    repaint();
}

void WaveControl::pressRight (const juce::MouseEvent& e)
{
    const int wave = scene.visibleWave;
    const int hit = pointIndexAt (wave, timeValueOf (e));

    // On empty space the popup opens and nothing else happens.
    if (hit == -1)
        popup.show (menu.popupState(), e.getScreenPosition(), *this, [this] (int item) { handlePopupItem (item); });

    if (hit == -1 || writer.isLocked (hit))
        return;

    const WaveEdit edit (getEditor(), state, wave);
    // Types cycle from 1 to maxType: type t becomes t % maxType + 1, so maxType and 0 both become
    // 1.
    writer.setType (wave, hit, mirror (wave).type[(size_t) hit] % WavePoint::maxType + 1);
}

bool WaveControl::createPoint (int wave, juce::Point<int> at, int type)
{
    const int slot = PointQueries::firstFreeSlot (mirror (wave));

    // Every slot is taken: the status says so and nothing is created or dragged.
    if (slot < 0)
    {
        postStatus (WaveTransforms::tooManyPointsMessage (false));
        return false;
    }

    scene.dragging = true;
    scene.activePoint = slot;
    writer.setPoint (wave, slot, geometry.xAt (at.x), geometry.yAt (at.y), type);
    return true;
}

void WaveControl::drawSteps (int wave, juce::Point<int> at)
{
    scene.activePoint = -1;

    // The edit is opened only when a step will actually be drawn, so refused positions leave no
    // undo step.
    if (drawing.canStepAt (at))
    {
        const WaveEdit edit (getEditor(), state, wave);
        drawing.step (wave, at);
    }
}

void WaveControl::beginPointDrag (const juce::MouseEvent& e)
{
    pointDrag.begin (dragWave, scene.activePoint, timeValueOf (e));
    // The cursor stays hidden for the drag and comes back in endPointDrag.
    cursorHider.hide();
}

void WaveControl::mouseDrag (const juce::MouseEvent& e)
{
    // A non-empty stroke means freehand drawing: each drag sample is appended and nothing else
    // runs.
    if (! scene.stroke.empty())
    {
        scene.stroke.push_back (timeValueOf (e).toFloat());
        repaint();
        return;
    }

    // With a selection and no point being dragged, the drag resizes the rubber band; mouseMove
    // then updates the drag or hover as well.
    if (selection.hasSelection() && e.mods.isLeftButtonDown() && ! scene.dragging)
        selection.resizeRubberBand (e.getOffsetFromDragStart());

    mouseMove (e);
}

void WaveControl::mouseMove (const juce::MouseEvent& e)
{
    if (scene.dragging)
        dragPoint (e);
    else
        hover (e);
}

void WaveControl::dragPoint (const juce::MouseEvent& e)
{
    const auto landed = pointDrag.dragTo (timeValueOf (e), e.mods.isShiftDown());

    // Nothing landed: the readout and status keep their previous values.
    if (! landed.has_value())
        return;

    scene.readoutPosition = *landed;
    scene.readoutShown = true;
    postStatus (PointDrag::readoutText (*landed, valueName, valueFormatter, geometry.transposed));
    repaint();
}

void WaveControl::hover (const juce::MouseEvent& e)
{
    // Holding Shift freezes the hover state.
    if (e.mods.isShiftDown())
        return;

    const int wave = scene.visibleWave;
    dragWave = wave;
    const auto at = timeValueOf (e);
    const int hit = pointIndexAt (wave, at);
    const bool leftHeld = e.mods.isLeftButtonDown();

    // In steps mode the preview follows the pointer over empty space, or anywhere while the left
    // button is held; a held button on empty space also draws.
    if (state.stepsDrawing && (hit == -1 || leftHeld))
    {
        if (geometry.containsTime (at.x) && geometry.containsValue (at.y))
        {
            scene.previewCell = geometry.cellUnder (at.x, grid().stepCells());
            scene.previewValue = geometry.rowNear (at.y, grid().valueSteps());
            scene.stepPreview = true;

            if (leftHeld && hit == -1)
                drawSteps (wave, at);
        }
        else
        {
            scene.stepPreview = false;
        }

        scene.activePoint = -1;
    }
    else
    {
        // Nothing changed: skip the repaint, except after a wave switch, which hoveredWave
        // detects.
        if (hit == scene.activePoint && hoveredWave == wave)
            return;

        scene.activePoint = hit;
        scene.stepPreview = false;
    }

    hoveredWave = wave;
    repaint();
}

void WaveControl::mouseUp (const juce::MouseEvent& e)
{
    if (! canEdit())
        return;

    // The release ends whichever gesture the press began: stroke, point drag, or rubber band.
    if (! scene.stroke.empty())
        finishStroke (e.mods.isShiftDown());
    else if (scene.dragging)
        endPointDrag();
    else if (e.mods.isLeftButtonDown())
        selection.finishRubberBand();

    pressEdit.reset();
}

void WaveControl::endPointDrag()
{
    cursorHider.restore();
    pressEdit.reset();
    pointDrag.end();

    scene.readoutShown = false;
    repaint();
    postStatus ({});
    scene.dragging = false;
}

void WaveControl::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! canEdit() || selection.hasSelection() || ! leftPress || ! previousLeftPress)
        return;

    const int wave = scene.visibleWave;
    const int hit = pointIndexAt (wave, timeValueOf (e));

    // Only a point the press picked up, not one it just created, is reset to type 0; locked points
    // are left alone.
    if (hit < 0 || writer.isLocked (hit) || lastPressAction != PressAction::pickedUp)
        return;

    const WaveEdit edit (getEditor(), state, wave);
    writer.setType (wave, hit, 0);
    scene.dragging = false;
}

bool WaveControl::keyPressed (const juce::KeyPress& key)
{
    const auto* command = WaveCommands::forKey (key);

    if (command == nullptr)
        return false;

    // A key that needs a selection runs nothing without one, but still reports its row's
    // consumesKey.
    if (! command->keyNeedsSelection || selection.hasSelection())
        modify (command->id);

    return command->consumesKey;
}

//==============================================================================
void WaveControl::modify (WaveModifier id)
{
    const int wave = scene.visibleWave;
    // Undo and redo leave the history as it is; every other command records a step.
    const auto end = WaveCommands::restoresHistory (id) ? WaveUndoStep::End::leave : WaveUndoStep::End::record;
    const WaveEdit edit (getEditor(), state, wave, end);
    commands.run (id, wave);
}

void WaveControl::toggleStepsDrawing (bool fromPopup)
{
    modes.toggleSteps();

    // Turning steps off from the popup hides the preview at once, since no mouse move may follow
    // to clear it.
    if (fromPopup && ! state.stepsDrawing)
        scene.stepPreview = false;

    repaint();
}

void WaveControl::toggleFreehandDrawing() { modes.toggleFreehand(); repaint(); }
void WaveControl::toggleSnap() { modes.toggleSnap(); repaint(); }
void WaveControl::toggleTriplets() { modes.toggleTriplets(); repaint(); }

void WaveControl::finishStroke (bool snapping)
{
    drawing.stroke (dragWave, scene.stroke, snapping);   // inside the press's undo step and gestures
    scene.stroke.clear();
    repaint();
}

bool WaveControl::isInterestedInFileDrag (const juce::StringArray& dropped)
{
    // Only a single dropped file is accepted.
    return canEdit() && dropped.size() == 1;
}

void WaveControl::filesDropped (const juce::StringArray& dropped, int, int)
{
    menu.loadFile (juce::File (dropped[0]));
}

//==============================================================================
void WaveControl::handlePopupItem (int item)
{
    menu.handle (item);
}

void WaveControl::toggleFromMenu (int item)
{
    // Every item other than the two drawing modes toggles triplets.
    if (item == WaveControlPopup::stepsDrawing)
        toggleStepsDrawing (true);
    else if (item == WaveControlPopup::freehandDrawing)
        toggleFreehandDrawing();
    else
        toggleTriplets();
}
