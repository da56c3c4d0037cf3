#pragma once
// How an outline is built: the silhouette stamped in the four diagonal
// directions (`FAST`) or all eight (`NORMAL`) per step, or a square painted
// around every opaque enough pixel (`PIXEL_BY_PIXEL`).

namespace flixel::addons::effects::chainable {

enum class FlxOutlineMode { FAST, NORMAL, PIXEL_BY_PIXEL };

}  // namespace flixel::addons::effects::chainable
