#include "ControlEditor.h"

#include "TimerSlave.h"

#include <algorithm>

ControlEditor::ControlEditor (EventDispatcher& processorDispatcher)
    // The dispatcher member is built below; the handler only keeps its address until then.
    : EventHandler (guiDispatcher), processorSide (processorDispatcher)
{
    EventDispatcher::link (processorSide, guiDispatcher);
}

ControlEditor::~ControlEditor()
{
    EventDispatcher::unlink (processorSide, guiDispatcher);
}

void ControlEditor::unregisterTimerSlave (TimerSlave& slave)
{
    timerSlaves.erase (std::remove (timerSlaves.begin(), timerSlaves.end(), &slave), timerSlaves.end());
}

void ControlEditor::tickTimerSlaves()
{
    for (auto* slave : timerSlaves)
        slave->tick();
}
