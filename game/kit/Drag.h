#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/display/DisplayObject.h"

namespace nog {

class Game;

/// Extra steps of a drag rule's owner, run after the rule's own step.
using DragStep = std::function<void(const eng::TouchEvent&)>;

/// Lets the player drag `obj` with a finger (it takes the touch focus on press). With `clamps`
/// it stays inside the visible area and its centre at least h / 2 + 50 above the bottom edge.
/// onPress / onRelease run after the rule's own step (onRelease also on cancel). Replaces any
/// touch listener of obj. Safe to call removeDraggable from inside onRelease.
void addDraggable(Game& g, const eng::Handle<eng::DisplayObject>& obj, bool clamps,
                  DragStep onPress = nullptr, DragStep onRelease = nullptr);
/// Takes the drag rule (the touch listener) off `obj`.
void removeDraggable(const eng::Handle<eng::DisplayObject>& obj);

}  // namespace nog
