/*
 * Puts an icon Button as the only child of a MouseMovable sized to it, listening on the face so
 * its mouse events drive the parameter.
 */
#include "ButtonWithParameter.h"

#include "AudioEditorBase.h"

ButtonWithParameter::ButtonWithParameter (AudioEditorBase& owner, int index, const ScalableImage& icon, float defaultValueToUse)
    : MouseMovable (owner, index, defaultValueToUse), face (owner, icon, 0)
{
    setSize (face.getWidth(), face.getHeight());
    addAndMakeVisible (face);
    face.addMouseListener (this, true);
}

ButtonWithParameter::~ButtonWithParameter()
{
    face.removeMouseListener (this);
}
