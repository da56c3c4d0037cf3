#pragma once
// Which camera draws a transition effect: the topmost one when it starts, a
// camera of its own, or the default cameras.

namespace flixel::addons::transition {

enum class TransitionCameraMode { TOP, NEW, DEFAULT };

}  // namespace flixel::addons::transition
