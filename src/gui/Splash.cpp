/*
 * An image panel showing the about picture, which hides itself when clicked.
 */
#include "Splash.h"

Splash::Splash (ControlEditor& owner, const ScalableImage& picture)
    : ImagePanel (owner, picture, false)
{
}
