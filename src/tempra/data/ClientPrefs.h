#pragma once
// The player's preferences: every option, the gameplay modifiers, the chart
// editor's colours and presets, the note colour tables and the key bindings,
// each with its built-in default. Static only. The options menus, the save
// code and scripts reach every field by its name, and the main save slot
// keeps each persisted field under that same name, so the names are fixed.

#include <cstdint>
#include <functional>
#include <string>

#include "flixel/util/FlxColor.h"
#include "runtime/Array.h"
#include "runtime/Map.h"

namespace tempra::data {

class ClientPrefs : public runtime::Object {
  RUNTIME_OBJECT(ClientPrefs)
 public:
  static std::string language;
  static bool colorblind;
  static bool startedUp;
  static bool disc_rpc;
  static bool gpuCaching;
  static bool globalAntialiasing;
  static bool lowQuality;
  static bool shaders;
  static int32_t framerate;
  static bool noteSplashes;
  static bool noteCovers;
  static bool hideHud;
  static std::string timeBarType;
  static bool flashing;
  static bool camZooms;
  static bool scoreZoom;
  static double healthBarAlpha;
  static bool showFPS;
  static std::string pauseMusic;
  static bool camFollowsCharacters;
  static bool controllerMode;
  static bool mechanics;
  static bool downScroll;
  static bool middleScroll;
  static bool opponentStrums;
  static bool ghostTapping;
  static bool noReset;
  static double hitsoundVolume;
  static int32_t ratingOffset;
  static bool useEpicRankings;
  static double epicWindow;
  static double sickWindow;
  static double goodWindow;
  static double badWindow;
  static double safeFrames;
  static int32_t noteOffset;
  static std::string noteSkin;
  // Four Ints.
  static runtime::Ref<runtime::Array> comboOffset;
  // Modifier name to value.
  static runtime::Ref<runtime::StringMap> gameplaySettings;
  // Lists of [hue, saturation, brightness]: one per lane, then one per beat
  // division for each of the two quantised note skins.
  static runtime::Ref<runtime::Array> arrowHSV;
  static runtime::Ref<runtime::Array> quantHSV;
  static runtime::Ref<runtime::Array> quantStepmania;
  // Action name to a list of key codes, -1 for an empty place.
  static runtime::Ref<runtime::StringMap> keyBinds;
  // The built-in bindings, kept by `loadDefaultKeys`; null until then.
  static runtime::Ref<runtime::StringMap> defaultKeys;
  static flixel::util::FlxColor editorUIColor;
  static runtime::Ref<runtime::Array> editorGradColors;
  static runtime::Ref<runtime::Array> editorBoxColors;
  static bool editorGradVis;
  static runtime::Ref<runtime::Array> chartPresetList;
  // Preset name to [gradient colours, gradient visible, grid colours, UI colour].
  static runtime::Ref<runtime::StringMap> chartPresets;

  // The value stored under `name`, even a null one; `defaultValue` when the
  // map has no such key.
  static runtime::Dynamic getGameplaySetting(const std::string& name, const runtime::Dynamic& defaultValue);
  // A new list without the empty places (-1).
  static runtime::Ref<runtime::Array> copyKey(const runtime::Ref<runtime::Array>& keys);
  static void loadDefaultKeys();
  // A new map of new lists: a binding changed in place in one map leaves
  // the other alone.
  static runtime::Ref<runtime::StringMap> copyKeyBinds(const runtime::Ref<runtime::StringMap>& from);

  static void loadPrefs();
  static void saveSettings();
  static void reloadControls();

  // The refresh rate a first start takes its frame rate from; the window's
  // display unless a test puts in a display of its own.
  static std::function<double()> displayRefreshRate;
};

}  // namespace tempra::data
