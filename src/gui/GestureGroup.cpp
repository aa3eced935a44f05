/*
 * Opens a gesture group on the editor for this object's lifetime.
 */
#include "GestureGroup.h"

#include "AudioEditorBase.h"

GestureGroup::GestureGroup (AudioEditorBase& owner) noexcept : editor (owner)
{
    editor.openGestureGroup();
}

GestureGroup::~GestureGroup()
{
    editor.closeGestureGroup();
}
