/*
 * Ties the object's whole lifetime to the editor's tick list: it registers on construction and
 * unregisters in the destructor.
 */
#include "TimerSlave.h"

#include "ControlEditor.h"

TimerSlave::TimerSlave (ControlEditor& owner) : editor (owner)
{
    editor.registerTimerSlave (*this);
}

TimerSlave::~TimerSlave()
{
    editor.unregisterTimerSlave (*this);
}
