#include "WaveControl.h"

#include "../events/Event.h"
#include "../events/EventKinds.h"
#include "../gui/AudioEditorBase.h"
#include "PointQueries.h"
#include "WaveHistory.h"

namespace
{
    constexpr float fixedTrailRate = 2.8000002f;   // faster than this, a trail would be a blur
    constexpr float trailSeconds = 1.0f / 2.9f;
}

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
      painter (std::make_unique<WavePainter> (waveState, geometry, scene,
                                              WavePainter::Style { options.colour, options.editable,
                                                                   options.gridAndPoints, options.fixedGrid })),
      popup (owner.getLayout())
{
    setWantsKeyboardFocus (true);

    if (options.oscilloscope != nullptr && options.transposed)
    {
        // The zoom from the editor's mirror: the record itself belongs to the audio thread's drain.
        oscilloscope = std::make_unique<OscilloscopeView> (*options.oscilloscope, waveState, geometry, options.colour, [&owner] {
            return ScopeTrace::zoomOf (owner.mirrorEntry (ParameterLayout::oscilloscopeZoom).value);
        });
        addAndMakeVisible (*oscilloscope);
    }

    addAndMakeVisible (*painter);
    const WaveGeometry product;
    setSize (options.transposed ? product.valueLength : product.timeLength,
             options.transposed ? product.timeLength : product.valueLength);

    subscribe (EventKinds::programLoaded);
    subscribe (EventKinds::processingReleased);
    subscribe (EventKinds::processingPrepared);
}

WaveControl::~WaveControl()
{
    selection.remove();
}

SelectionController::Callbacks WaveControl::selectionCallbacks()
{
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
    if (wave == scene.visibleWave)
        return;

    selection.remove();
    scene.visibleWave = wave;
    repaint();
}

void WaveControl::setValueName (const juce::String& name)
{
    valueName = name;
    valueFormatter = [] (float y) { return formatPanPosition (1.0f - y); };
}

void WaveControl::setPlayPosition (float phase, float rate)
{
    if (rate > fixedTrailRate)
    {
        scene.trailStart = 0.2f;
        scene.trailEnd = 0.999f;
    }
    else
    {
        scene.trailEnd = phase - std::floor (phase);
        scene.trailStart = scene.trailEnd - rate * trailSeconds;

        if (scene.trailStart < 0.0f)
            scene.trailStart += 1.0f;
    }

    scene.playPositionShown = true;
}

//==============================================================================
void WaveControl::respond (const Event& e)
{
    switch (e.getKind())
    {
        case EventKinds::programLoaded: selection.remove(); break;
        case EventKinds::processingReleased: scene.inactiveLook = true; repaint(); break;
        case EventKinds::processingPrepared: scene.inactiveLook = false; repaint(); break;
        default: break;
    }
}

void WaveControl::parameterStepChanged (int index, int step)
{
    if (! writer.isPointParameter (index))
    {
        showWave (step);
        return;
    }

    const auto point = writer.pointOf (index);

    if (point.field == ParameterLayout::pointY)
        return;

    auto& stored = point.field == ParameterLayout::pointX ? mirror (point.wave).x[(size_t) point.slot]
                                                          : mirror (point.wave).type[(size_t) point.slot];
    const int value = point.field == ParameterLayout::pointX ? juce::jmin (step, WaveTransforms::maxX) : step;

    if (stored != value)
    {
        stored = value;
        changed (point.wave);
    }
}

void WaveControl::parameterValueChanged (int index, float value)
{
    if (! writer.isPointParameter (index) || writer.pointOf (index).field != ParameterLayout::pointY)
        return;

    const auto point = writer.pointOf (index);
    auto& stored = mirror (point.wave).y[(size_t) point.slot];

    if (stored != value)
    {
        stored = value;
        changed (point.wave);
    }
}

void WaveControl::changed (int wave)
{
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

    auto* flag = state.displayFlags[(size_t) scene.visibleWave];

    if (oscilloscope != nullptr && oscilloscope->isShowing())
        repaint();
    else if (editable && flag != nullptr && flag->exchange (false))
        repaint();
    else if (scene.playPositionShown && gridAndPoints)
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
    selection.fit (true);
    repaint();
}

//==============================================================================
juce::Point<int> WaveControl::timeValueOf (const juce::MouseEvent& e) const noexcept
{
    return geometry.toTimeValue (e.getPosition());
}

juce::Point<int> WaveControl::timeValueOfPoint (int wave, int slot) const noexcept
{
    const auto& points = mirror (wave);
    return geometry.timeValueOf (points.x[(size_t) slot], points.y[(size_t) slot]);
}

int WaveControl::pointIndexAt (int wave, juce::Point<int> timeValue) const noexcept
{
    return PointQueries::nearest (mirror (wave), geometry, timeValue);
}

void WaveControl::postStatus (const juce::String& text)
{
    postString (EventKinds::statusText, text);
}

juce::String WaveControl::tooManyPointsMessage (bool forAStep)
{
    return juce::String ("Unable to create new ") + (forAStep ? "points" : "point")
         + ". Maximum number of points has been reached. You can create up to "
         + juce::String (WaveState::numSlots) + " points per wave.";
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

    if (! scene.dragging && scene.activePoint != -1)
    {
        scene.activePoint = -1;
        repaint();
    }

    hideStepPreview();
}

void WaveControl::mouseDown (const juce::MouseEvent& e)
{
    if (! canEdit())
        return;

    previousLeftPress = leftPress;
    leftPress = e.mods.isLeftButtonDown();

    if (e.mods.isRightButtonDown())
        pressRight (e);
    else if (leftPress)
        pressLeft (e);
}

void WaveControl::pressLeft (const juce::MouseEvent& e)
{
    if (scene.dragging || e.getNumberOfClicks() >= 2)
        return;

    dragWave = scene.visibleWave;
    pressEdit = std::make_unique<WaveEdit> (getEditor(), state, dragWave);
    const auto at = timeValueOf (e);
    lastPressAction = PressAction::none;
    const int hit = pointIndexAt (dragWave, at);

    if ((hit == -1 && e.mods.isShiftDown()) || e.mods.isAltDown())
    {
        selection.remove();
        selection.startRubberBand (e.getPosition(), dragWave);
        return;
    }

    if (hit == -1)
    {
        if (selection.hasSelection())
            selection.remove();
        else if (state.stepsDrawing)
            drawSteps (dragWave, at);
        else if (geometry.containsTime (at.x) && createPoint (dragWave, at, e.mods.isCtrlDown() ? 3 : 1))
        {
            lastPressAction = PressAction::created;
            beginPointDrag (e);
        }

        return;
    }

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

    if (hit == -1)
    {
        showPopup (e);
        return;
    }

    if (writer.isLocked (hit))
        return;

    const WaveEdit edit (getEditor(), state, wave);
    writer.setType (wave, hit, mirror (wave).type[(size_t) hit] % 3 + 1);
}

bool WaveControl::createPoint (int wave, juce::Point<int> at, int type)
{
    const int slot = PointQueries::firstFreeSlot (mirror (wave));

    if (slot < 0)
    {
        postStatus (tooManyPointsMessage (false));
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

    if (! geometry.containsTime (at.x, true) || ! geometry.containsValue (at.y))
        return;

    const WaveEdit edit (getEditor(), state, wave);
    const int steps = grid().valueSteps();
    const float level = juce::jmax (0.0f, (float) std::round (geometry.yAt (at.y) * (float) steps) / (float) steps);
    const auto* table = state.displayTables[(size_t) wave];
    const auto curveAt = [table] (int x) { return table == nullptr ? 0.5f : juce::jlimit (0.0f, 1.0f, (*table)[x] * 0.5f + 0.5f); };
    const auto drawn = WaveTransforms::drawStep (mirror (wave), geometry.xAt (at.x), level, grid().stepCells(), curveAt);

    if (drawn.has_value())
        writer.write (wave, *drawn);
    else
        postStatus (tooManyPointsMessage (true));
}

void WaveControl::beginPointDrag (const juce::MouseEvent& e)
{
    if (! scene.dragging)
        return;

    pointerOffset = e.getScreenPosition() - e.getPosition();
    freezeCounter = 0;
    cursorHider.hide();
    lastDrag = timeValueOf (e);
}

void WaveControl::mouseDrag (const juce::MouseEvent& e)
{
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

void WaveControl::movePointerTo (juce::Point<int> timeValue)
{
    getEditor().getPointer().moveTo (geometry.toTimeValue (timeValue) + pointerOffset);
}

void WaveControl::dragPoint (const juce::MouseEvent& e)
{
    const int wave = dragWave, slot = scene.activePoint;

    if (freezeCounter > 0)
    {
        if (freezeCounter == 1)
            movePointerTo (timeValueOfPoint (wave, slot));

        --freezeCounter;
        return;
    }

    const auto at = timeValueOf (e);
    const auto& g = geometry;
    const int time = juce::jlimit (g.timeMargin - WaveTransforms::overshoot, g.timeLength - g.timeMargin + WaveTransforms::overshoot, at.x);
    const int value = juce::jlimit (g.valueMargin - 1, g.valueLength - g.valueMargin + 1, at.y);

    if (time != at.x || value != at.y)
        movePointerTo ({ time, value });

    // SHIFT inverts the snap switch for this move.
    const bool snapping = e.mods.isShiftDown() != state.snapToGrid;
    const auto& points = mirror (wave);
    int x = points.x[(size_t) slot];

    if (! writer.isLocked (slot) && time != lastDrag.x)
    {
        x = dragTime (wave, slot, time, snapping);
        writer.setX (wave, slot, x);
    }

    float y = points.y[(size_t) slot];

    if (value != lastDrag.y)
    {
        y = dragValue (value, snapping, e.mods.isShiftDown());
        writer.setY (wave, slot, y);
    }

    scene.readoutPosition = { (float) x / (float) ParameterLayout::xSteps, y };
    scene.readoutShown = true;
    lastDrag = { time, value };
    postStatus (readoutText());
    repaint();
}

int WaveControl::dragTime (int wave, int slot, int time, bool snapping)
{
    if (snapping)
        return juce::jmin (WaveTransforms::maxX, (int) (grid().snapTime (geometry.normalizedTimeAt (time)) * (float) ParameterLayout::xSteps));

    const auto move = WaveTransforms::moveInTime (mirror (wave), slot, time, geometry);

    if (move.jumped)
        freezeCounter = freezeCount;

    return move.x;
}

float WaveControl::dragValue (int value, bool snapping, bool shiftDown) const
{
    const float y = geometry.yAt (value);
    return (grid().hasValueGrid() && ! shiftDown) || snapping ? grid().snapValue (y) : y;
}

juce::String WaveControl::readoutText() const
{
    const auto rx = scene.readoutPosition.x, ry = scene.readoutPosition.y;

    if (valueFormatter == nullptr)
        return "x: " + juce::String (rx, 3) + "  |  y: " + juce::String (ry, 2);

    if (geometry.transposed)
        return valueName + " : " + valueFormatter (ry) + "\ny: " + juce::String (rx, 3);

    return "x: " + juce::String (rx, 3) + "  |  " + valueName + ": " + valueFormatter (ry);
}

void WaveControl::hover (const juce::MouseEvent& e)
{
    if (e.mods.isShiftDown())
        return;

    const int wave = scene.visibleWave;
    dragWave = wave;
    const auto at = timeValueOf (e);
    const int hit = pointIndexAt (wave, at);
    const bool leftHeld = e.mods.isLeftButtonDown();

    if (state.stepsDrawing && (hit == -1 || leftHeld))
    {
        if (geometry.containsTime (at.x) && geometry.containsValue (at.y))
        {
            showStepPreview (at);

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
        if (hit == scene.activePoint && hoveredWave == wave)
            return;

        scene.activePoint = hit;
        scene.stepPreview = false;
    }

    hoveredWave = wave;
    repaint();
}

void WaveControl::showStepPreview (juce::Point<int> at)
{
    scene.previewCell = geometry.cellUnder (at.x, grid().stepCells());
    scene.previewValue = geometry.rowNear (at.y, grid().valueSteps());
    scene.stepPreview = true;
}

void WaveControl::hideStepPreview()
{
    if (! scene.stepPreview)
        return;

    scene.stepPreview = false;
    repaint();
}

void WaveControl::mouseUp (const juce::MouseEvent& e)
{
    if (! canEdit())
        return;

    if (scene.dragging)
        endPointDrag();
    else if (e.mods.isLeftButtonDown())
        selection.finishRubberBand();

    pressEdit.reset();
}

void WaveControl::endPointDrag()
{
    cursorHider.restore();
    pressEdit.reset();

    if (scene.activePoint >= 0)
        movePointerTo (timeValueOfPoint (dragWave, scene.activePoint));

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

    if (! command->keyNeedsSelection || selection.hasSelection())
        modify (command->id);

    return command->consumesKey;
}

//==============================================================================
void WaveControl::modify (WaveModifier id)
{
    const auto& command = WaveCommands::of (id);
    const int wave = scene.visibleWave;
    const auto end = WaveCommands::restoresHistory (id) ? WaveUndoStep::End::leave : WaveUndoStep::End::record;
    const WaveEdit edit (getEditor(), state, wave, end);
    runCommand (command, wave);
}

void WaveControl::runCommand (const WaveCommands::Command& command, int wave)
{
    if (command.id == WaveModifier::Undo || command.id == WaveModifier::Redo)
    {
        if (! editable)
            return;

        WaveHistory history (state, wave);
        const bool isUndo = command.id == WaveModifier::Undo;
        restore (wave, isUndo ? history.undo() : history.redo(), isUndo ? WaveHistory::noEditToUndo : WaveHistory::noEditToRedo);
        return;
    }

    const auto result = command.transform ({ mirror (wave), selection.selectedPoints(), grid(), random });

    if (! result.has_value())
        return;

    writer.write (wave, *result);

    if (command.keepsSelection)
        selection.fit (true);
    else
        selection.remove();

    if (command.status != nullptr)
        postStatus (command.status);
}

void WaveControl::restore (int wave, const std::optional<WaveSnapshot>& points, const char* nothingMessage)
{
    if (! points.has_value())
    {
        postStatus (nothingMessage);
        return;
    }

    writer.write (wave, *points);
    selection.remove();
}

void WaveControl::copyWave (int wave)
{
    WaveHistory (state, wave).copy();
    postStatus (WaveHistory::copied);
}

void WaveControl::pasteWave (int wave)
{
    const auto points = WaveHistory (state, wave).paste();

    if (! points.has_value())
    {
        postStatus (WaveHistory::nothingToPaste);
        return;
    }

    selection.remove();
    writer.write (wave, *points);
    postStatus (WaveHistory::pasted);
}

void WaveControl::flip (int wave)
{
    writer.write (wave, WaveTransforms::flip (mirror (wave), selection.selectedPoints()));
    selection.fit (false);
}

void WaveControl::toggleStepsDrawing (bool fromPopup)
{
    state.stepsDrawing = ! state.stepsDrawing;
    postAction (state.stepsDrawing ? EventKinds::stepDrawingOn : EventKinds::stepDrawingOff);

    if (fromPopup && ! state.stepsDrawing)
        scene.stepPreview = false;

    repaint();
}

void WaveControl::toggleSnap()
{
    state.snapToGrid = ! state.snapToGrid;
    postAction (state.snapToGrid ? EventKinds::snapToGridOn : EventKinds::snapToGridOff);
    repaint();
}

void WaveControl::toggleTriplets()
{
    state.showTriplets = ! state.showTriplets;
    repaint();
}

//==============================================================================
WaveControlPopup::State WaveControl::popupState() const
{
    WaveControlPopup::State s;
    s.usedPoints = (int) PointQueries::usedSlots (mirror (scene.visibleWave)).size();
    s.stepsDrawing = state.stepsDrawing;
    s.showTriplets = state.showTriplets;
    s.fixedGrid = fixedGrid;
    s.copyBufferValid = state.copyBufferValid;
    return s;
}

void WaveControl::showPopup (const juce::MouseEvent& e)
{
    popup.show (popupState(), e.getScreenPosition(), *this, [this] (int item) { handlePopupItem (item); });
}

void WaveControl::handlePopupItem (int item)
{
    const int wave = scene.visibleWave;

    switch (item)
    {
        case WaveControlPopup::selectAllPoints:
            if (editable)
                selection.selectAll (wave);
            break;
        case WaveControlPopup::stepsDrawing: toggleStepsDrawing (true); break;
        case WaveControlPopup::showTriplets: toggleTriplets(); break;
        case WaveControlPopup::copy:         copyWave (wave); break;
        case WaveControlPopup::flipChannels: { const WaveEdit edit (getEditor(), state, wave); flip (wave); break; }
        case WaveControlPopup::paste:        { const WaveEdit edit (getEditor(), state, wave); pasteWave (wave); break; }
        default: break;
    }
}
