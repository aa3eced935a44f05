/*
 * Flips the drawing switches held in the shared wave state and reports each change through the
 * poster it was given. Steps and freehand drawing exclude each other: turning one on calls the
 * other's toggle to switch it off, which posts that switch's own report too.
 */
#include "DrawingModes.h"

#include "../events/EventKinds.h"

DrawingModes::DrawingModes (WaveState& s, ActionPoster actions, StatusPoster statuses)
    : state (s), postAction (std::move (actions)), postStatus (std::move (statuses))
{
}

void DrawingModes::toggleSteps()
{
    state.stepsDrawing = ! state.stepsDrawing;

    // This recursion goes only one level deep, because the nested call turns the other mode off
    // and so fails its own check.
    if (state.stepsDrawing && state.freehandDrawing)
        toggleFreehand();

    postAction (state.stepsDrawing ? EventKinds::stepDrawingOn : EventKinds::stepDrawingOff);
}

void DrawingModes::toggleFreehand()
{
    state.freehandDrawing = ! state.freehandDrawing;

    if (state.freehandDrawing && state.stepsDrawing)
        toggleSteps();

    postStatus (state.freehandDrawing ? freehandOn : freehandOff);
}

void DrawingModes::toggleSnap()
{
    state.snapToGrid = ! state.snapToGrid;
    postAction (state.snapToGrid ? EventKinds::snapToGridOn : EventKinds::snapToGridOff);
}

void DrawingModes::toggleTriplets()
{
    // Triplets post nothing.
    state.showTriplets = ! state.showTriplets;
}
