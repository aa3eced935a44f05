#pragma once

class ControlEditor;

// A control that the editor's refresh tick calls every 50 ms. It registers itself on
// construction and unregisters itself when destroyed, so it may go before the editor does.
class TimerSlave
{
public:
    explicit TimerSlave (ControlEditor& editor);
    virtual ~TimerSlave();

    virtual void tick() = 0;

private:
    ControlEditor& editor;
};
