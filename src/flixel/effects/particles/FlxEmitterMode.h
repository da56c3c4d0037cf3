#pragma once
// How an emitter draws a particle's velocity: each axis on its own
// (`SQUARE`) or a speed along a launch angle (`CIRCLE`).

namespace flixel::effects::particles {

enum class FlxEmitterMode { SQUARE, CIRCLE };

}  // namespace flixel::effects::particles
