#include "Splash.h"

Splash::Splash (ControlEditor& owner, const juce::Image& picture)
    : ImagePanel (owner, picture, false)
{
}
