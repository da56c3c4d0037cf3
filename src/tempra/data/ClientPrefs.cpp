/*
 * Holds the game's preferences as static fields with their default values, and describes the saved
 * ones in a single table of name, kind and address. That table drives reading a value, taking the
 * snapshot of defaults and registering the fields for scripts. Initialisation order matters:
 * statics in one source file are set up from top to bottom, so the snapshot has to stand below the
 * fields it reads. The built-in settings and key bindings are kept as separate maps, so changes to
 * the live ones do not reach them.
 */
#include "tempra/data/ClientPrefs.h"

#include <initializer_list>
#include <vector>

#include "platform/app/Application.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tempra/data/PrefField.h"

namespace tempra::data {

using flixel::util::FlxColor;
using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;
using runtime::StringMap;

namespace {

Ref<Array> ints(std::initializer_list<int32_t> values) {
  auto list = runtime::makeArray();
  for (int32_t v : values) list->items.emplace_back(v);
  return list;
}

// The values are wrapped as FlxColor instead of being stored as plain numbers; an opaque colour
// such as 0xFF000000 is above the largest signed 32-bit integer.
Ref<Array> colors(std::initializer_list<uint32_t> values) {
  auto list = runtime::makeArray();
  for (uint32_t v : values) list->items.push_back(runtime::toDynamic(FlxColor(v)));
  return list;
}

// Each row becomes an array of its own, so editing one row in place leaves equal-looking rows as
// they are.
Ref<Array> hsv(std::initializer_list<std::initializer_list<int32_t>> rows) {
  auto list = runtime::makeArray();
  for (auto row : rows) list->items.emplace_back(ints(row));
  return list;
}

// Makes a new map on each call. The live settings and the built-in copy both come from here, and
// sharing one map would let a changed setting alter its own default.
Ref<StringMap> gameplayDefaults() {
  auto map = runtime::make<StringMap>();
  map->set("scrollspeed", Dynamic::rawFloat(1.0));
  map->set("scrolltype", "Multiplicative");
  map->set("songspeed", Dynamic::rawFloat(1.0));
  map->set("healthgain", Dynamic::rawFloat(1.0));
  map->set("healthloss", Dynamic::rawFloat(1.0));
  map->set("instakill", false);
  map->set("practice", false);
  map->set("botplay", false);
  map->set("opponentplay", false);
  return map;
}

// Each action has two key slots, and -1 marks an empty one, which copyKey filters out. The same
// code may serve several actions, as 65 does for note_left and ui_left. As with the gameplay
// defaults, each call builds new lists.
Ref<StringMap> keyBindDefaults() {
  auto map = runtime::make<StringMap>();
  map->set("note_left", ints({65, 37}));
  map->set("note_down", ints({83, 40}));
  map->set("note_up", ints({87, 38}));
  map->set("note_right", ints({68, 39}));
  map->set("dodge", ints({32, -1}));
  map->set("ui_left", ints({65, 37}));
  map->set("ui_down", ints({83, 40}));
  map->set("ui_up", ints({87, 38}));
  map->set("ui_right", ints({68, 39}));
  map->set("accept", ints({32, 13}));
  map->set("back", ints({8, 27}));
  map->set("pause", ints({13, 27}));
  map->set("reset", ints({82, -1}));
  map->set("volume_mute", ints({48, -1}));
  map->set("volume_up", ints({107, 187}));
  map->set("volume_down", ints({109, 189}));
  map->set("debug_1", ints({55, -1}));
  map->set("debug_2", ints({56, -1}));
  return map;
}

// A preset is a four-element array: a colour list, a flag, a second colour list and a single
// colour. Its key matches the one name in chartPresetList, so the two defaults have to be changed
// together.
Ref<StringMap> chartPresetDefaults() {
  auto map = runtime::make<StringMap>();
  map->set("Default", runtime::makeArray({Dynamic(colors({0xFF000000, 0xFF000000})), Dynamic(false),
                                          Dynamic(colors({0xFFFFFFFF, 0xFFD2D2D2})),
                                          runtime::toDynamic(FlxColor(0xFFFAFAFA))}));
  return map;
}

Ref<Array> texts(std::initializer_list<const char*> values) {
  auto list = runtime::makeArray();
  for (const char* v : values) list->items.emplace_back(v);
  return list;
}

}  // namespace

std::string ClientPrefs::language = "english";
bool ClientPrefs::colorblind = false;
bool ClientPrefs::startedUp = false;
bool ClientPrefs::disc_rpc = false;
bool ClientPrefs::gpuCaching = true;
bool ClientPrefs::globalAntialiasing = true;
bool ClientPrefs::lowQuality = false;
bool ClientPrefs::shaders = true;
int32_t ClientPrefs::framerate = 60;
bool ClientPrefs::noteSplashes = true;
bool ClientPrefs::noteCovers = true;
bool ClientPrefs::hideHud = false;
std::string ClientPrefs::timeBarType = "Time Left";
bool ClientPrefs::flashing = true;
bool ClientPrefs::camZooms = true;
bool ClientPrefs::scoreZoom = true;
double ClientPrefs::healthBarAlpha = 1.0;
bool ClientPrefs::showFPS = true;
std::string ClientPrefs::pauseMusic = "Tea Time";
bool ClientPrefs::camFollowsCharacters = true;
bool ClientPrefs::controllerMode = false;
bool ClientPrefs::mechanics = true;
bool ClientPrefs::downScroll = false;
bool ClientPrefs::middleScroll = false;
bool ClientPrefs::opponentStrums = true;
bool ClientPrefs::ghostTapping = true;
bool ClientPrefs::noReset = false;
double ClientPrefs::hitsoundVolume = 0;
int32_t ClientPrefs::ratingOffset = 0;
bool ClientPrefs::useEpicRankings = true;
// The four windows rise from one to the next: 22.5, 45, 90 and 135.
double ClientPrefs::epicWindow = 22.5;
double ClientPrefs::sickWindow = 45.0;
double ClientPrefs::goodWindow = 90.0;
double ClientPrefs::badWindow = 135.0;
double ClientPrefs::safeFrames = 10.0;
int32_t ClientPrefs::noteOffset = 0;
std::string ClientPrefs::noteSkin = "Vanilla";
Ref<Array> ClientPrefs::comboOffset = ints({0, 0, 0, 0});
Ref<StringMap> ClientPrefs::gameplaySettings = gameplayDefaults();
Ref<Array> ClientPrefs::arrowHSV = hsv({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
// This table and quantStepmania both have eleven rows of three numbers, so a row index that fits
// one fits the other.
Ref<Array> ClientPrefs::quantHSV = hsv({{0, -20, 0},
                                        {-130, -20, 0},
                                        {-80, -20, 0},
                                        {128, -30, 0},
                                        {-120, -70, -35},
                                        {-80, -20, 0},
                                        {50, -20, 0},
                                        {-80, -20, 0},
                                        {160, -15, 0},
                                        {-120, -70, -35},
                                        {-120, -70, -35}});
Ref<Array> ClientPrefs::quantStepmania = hsv({{10, -20, 0},
                                              {-110, -40, 0},
                                              {140, -20, 0},
                                              {50, 25, 0},
                                              {0, -100, -50},
                                              {-80, -40, 0},
                                              {-180, 10, -10},
                                              {-35, 50, 30},
                                              {160, -15, 0},
                                              {-120, -70, -35},
                                              {-120, -70, -35}});
Ref<StringMap> ClientPrefs::keyBinds = keyBindDefaults();
// Null until loadDefaultKeys fills it with a copy of the bindings current at that time.
Ref<StringMap> ClientPrefs::defaultKeys;
FlxColor ClientPrefs::editorUIColor = FlxColor(0xFF66A3FF);
Ref<Array> ClientPrefs::editorGradColors = colors({0xFF53154E, 0xFF153E53});
Ref<Array> ClientPrefs::editorBoxColors = colors({0xFF3A709F, 0xFF8AADCA});
bool ClientPrefs::editorGradVis = true;
Ref<Array> ClientPrefs::chartPresetList = texts({"Default"});
Ref<StringMap> ClientPrefs::chartPresets = chartPresetDefaults();

// The application is looked up at each call, not when this is initialised, so defining it this
// early is harmless; without an application the answer is 60. Being a std::function, it can be
// replaced by another source.
std::function<double()> ClientPrefs::displayRefreshRate = [] {
  auto* app = platform::app::Application::current();
  return app ? app->displayRefreshRate() : 60.0;
};

namespace {

// Tells the kinds that prefValue hands out as plain values from the lists and maps, which it hands
// out as references to the live object. A reference would be no use as a snapshot, because it
// would follow later edits.
bool scalar(PrefField::Kind kind) {
  using K = PrefField::Kind;
  return kind == K::Bool || kind == K::Int || kind == K::Float || kind == K::String || kind == K::Color;
}

// Taken during start-up, after the fields above got their values and
// before anything can load or set them.
const std::vector<Dynamic> builtInScalars = [] {
  std::vector<Dynamic> values;
  // Lists and maps get an empty entry instead of being left out, so that the positions stay in
  // step with persistedPrefs, on which builtInPref relies.
  for (const PrefField& f : persistedPrefs()) values.push_back(scalar(f.kind) ? prefValue(f) : Dynamic());
  return values;
}();

// Built by separate calls, not taken from ClientPrefs, so that an edit in place to the live maps
// cannot change these.
const Ref<StringMap> builtInSettings = gameplayDefaults();
const Ref<StringMap> builtInKeyBinds = keyBindDefaults();

}  // namespace

// Reads the field behind an untyped pointer, trusting the kind to name its real type; a row whose
// kind does not match its field is undefined behaviour. For lists and maps the result refers to
// the live object, so changing its contents changes the preference.
Dynamic prefValue(const PrefField& f) {
  using K = PrefField::Kind;
  switch (f.kind) {
    case K::Bool:
      return Dynamic(*static_cast<bool*>(f.target));
    case K::Int:
      return Dynamic(*static_cast<int32_t*>(f.target));
    case K::Float:
      return Dynamic::rawFloat(*static_cast<double*>(f.target));
    case K::String:
      return Dynamic(*static_cast<std::string*>(f.target));
    case K::Color:
      return runtime::toDynamic(*static_cast<FlxColor*>(f.target));
    case K::IntList:
    case K::HsvList:
    case K::StringList:
      return Dynamic(*static_cast<Ref<Array>*>(f.target));
    case K::SettingsMap:
    case K::PresetMap:
      return Dynamic(*static_cast<Ref<StringMap>*>(f.target));
  }
  // Reached only when the kind is none of those above; the result is then empty.
  return {};
}

// Finds the row's position by pointer subtraction, so f has to be a reference into the
// persistedPrefs array and not a copy of a row. The row for framerate is at index 8, which gives
// the stored 60. Lists and maps give an empty Dynamic.
Dynamic builtInPref(const PrefField& f) {
  const auto fields = persistedPrefs();
  const size_t index = size_t(&f - fields.data());
  return index < builtInScalars.size() ? builtInScalars[index] : Dynamic();
}

Dynamic builtInGameplaySetting(const std::string& name) { return builtInSettings->get(Dynamic(name)); }

Dynamic builtInKeyBind(const std::string& action) {
  Array* keys = builtInKeyBinds->get(Dynamic(action)).asArray();
  // A copy is returned so that a caller who rebinds keys in it leaves the built-in list intact.
  // When the lookup yields no list the result is empty.
  return keys ? Dynamic(keys->copy()) : Dynamic();
}

// The names come in the map's own iteration order.
std::vector<std::string> builtInKeyActions() {
  std::vector<std::string> actions;
  for (const auto& [action, keys] : builtInKeyBinds->entries) actions.push_back(action);
  return actions;
}

// The table is a function-local static, built at the first call, which makes it usable during
// start-up. It holds just the addresses of the fields, so building it does not depend on their
// values. The returned span stays valid because the array lives until the program ends.
std::span<const PrefField> persistedPrefs() {
  using K = PrefField::Kind;
  using C = ClientPrefs;
  // A row's kind has to match the C++ type of its field, since the casts elsewhere go by it. Row
  // order sets the snapshot positions and the registration order, and the quantStepmania row also
  // triggers the registration of keyBinds, which has no row here.
  static const PrefField fields[] = {
      {"language", K::String, &C::language},
      {"colorblind", K::Bool, &C::colorblind},
      {"startedUp", K::Bool, &C::startedUp},
      {"disc_rpc", K::Bool, &C::disc_rpc},
      {"gpuCaching", K::Bool, &C::gpuCaching},
      {"globalAntialiasing", K::Bool, &C::globalAntialiasing},
      {"lowQuality", K::Bool, &C::lowQuality},
      {"shaders", K::Bool, &C::shaders},
      {"framerate", K::Int, &C::framerate},
      {"noteSplashes", K::Bool, &C::noteSplashes},
      {"noteCovers", K::Bool, &C::noteCovers},
      {"hideHud", K::Bool, &C::hideHud},
      {"timeBarType", K::String, &C::timeBarType},
      {"flashing", K::Bool, &C::flashing},
      {"camZooms", K::Bool, &C::camZooms},
      {"scoreZoom", K::Bool, &C::scoreZoom},
      {"healthBarAlpha", K::Float, &C::healthBarAlpha},
      {"showFPS", K::Bool, &C::showFPS},
      {"pauseMusic", K::String, &C::pauseMusic},
      {"camFollowsCharacters", K::Bool, &C::camFollowsCharacters},
      {"controllerMode", K::Bool, &C::controllerMode},
      {"mechanics", K::Bool, &C::mechanics},
      {"downScroll", K::Bool, &C::downScroll},
      {"middleScroll", K::Bool, &C::middleScroll},
      {"opponentStrums", K::Bool, &C::opponentStrums},
      {"ghostTapping", K::Bool, &C::ghostTapping},
      {"noReset", K::Bool, &C::noReset},
      {"hitsoundVolume", K::Float, &C::hitsoundVolume},
      {"ratingOffset", K::Int, &C::ratingOffset},
      {"useEpicRankings", K::Bool, &C::useEpicRankings},
      {"epicWindow", K::Float, &C::epicWindow},
      {"sickWindow", K::Float, &C::sickWindow},
      {"goodWindow", K::Float, &C::goodWindow},
      {"badWindow", K::Float, &C::badWindow},
      {"safeFrames", K::Float, &C::safeFrames},
      {"noteOffset", K::Int, &C::noteOffset},
      {"noteSkin", K::String, &C::noteSkin},
      {"comboOffset", K::IntList, &C::comboOffset},
      {"gameplaySettings", K::SettingsMap, &C::gameplaySettings},
      {"arrowHSV", K::HsvList, &C::arrowHSV},
      {"quantHSV", K::HsvList, &C::quantHSV},
      {"quantStepmania", K::HsvList, &C::quantStepmania},
      {"editorUIColor", K::Color, &C::editorUIColor},
      {"editorGradColors", K::IntList, &C::editorGradColors},
      {"editorBoxColors", K::IntList, &C::editorBoxColors},
      {"editorGradVis", K::Bool, &C::editorGradVis},
      {"chartPresetList", K::StringList, &C::chartPresetList},
      {"chartPresets", K::PresetMap, &C::chartPresets},
  };
  return fields;
}

// The default is used when the map is null or has no such entry. An entry that exists wins
// whatever it holds: with the built-in settings, asking for "songspeed" with a default of 2 gives
// 1.0.
Dynamic ClientPrefs::getGameplaySetting(const std::string& name, const Dynamic& defaultValue) {
  if (!gameplaySettings) return defaultValue;
  auto it = gameplaySettings->entries.find(name);
  return it == gameplaySettings->entries.end() ? defaultValue : it->second;
}

// Returns a new list without the empty slots: {32, -1} becomes {32}, and {65, 37} stays as it is.
// Elements that are not numbers are kept, and a null list gives an empty one, so the result can be
// used without a null check.
Ref<Array> ClientPrefs::copyKey(const Ref<Array>& keys) {
  auto copy = runtime::makeArray();
  if (!keys) return copy;
  for (const Dynamic& key : keys->items)
    if (!(key.isNumber() && key.asInt() == -1)) copy->items.push_back(key);
  return copy;
}

// Copies the map and each key list in it. A null source gives an empty map.
Ref<StringMap> ClientPrefs::copyKeyBinds(const Ref<StringMap>& from) {
  auto copy = runtime::make<StringMap>();
  if (from)
    for (const auto& [action, keys] : from->entries) {
      Array* list = keys.asArray();
      // A value that is not a list is carried over as it is instead of being dropped.
      copy->entries[action] = list ? Dynamic(list->copy()) : keys;
    }
  return copy;
}

// The lists are copied too: the key-binding menu rebinds a list in place,
// which would otherwise change the built-in bindings with it.
void ClientPrefs::loadDefaultKeys() { defaultKeys = copyKeyBinds(keyBinds); }

namespace {

// V has to be the field's real type, because the cast from the untyped pointer is not checked; the
// switch in the registration below picks it from the kind.
template <class V>
void registerField(runtime::ClassBuilder<ClientPrefs>& builder, const PrefField& f) {
  builder.staticField(f.name, static_cast<V*>(f.target));
}

// The game reads the lists and maps without looking for null: a script may
// change them, not take them away.
void refuseNull(runtime::ClassBuilder<ClientPrefs>& builder, const char* name) {
  // Has to follow the field's registration, since it wraps the setter already in place. The guard
  // works on writes made through the runtime binding; C++ code that assigns the field directly
  // does not pass through it.
  runtime::StaticInfo& s = builder.info()->ownStatic(runtime::Symbol(name));
  // The old setter is copied into the closure before the assignment replaces it, so inner is the
  // original and not a call to itself. The name is copied as well, so the closure does not depend
  // on the caller's pointer.
  s.set = [field = std::string(name), inner = s.set](const Dynamic& value) {
    if (value.isNull()) throw runtime::Error("ClientPrefs." + field + " cannot be set to null");
    inner(value);
  };
}

}  // namespace

// Registers the saved fields from the table, so an added row of an existing kind is exposed to
// scripts with no change here.
RUNTIME_REGISTER() {
  using K = PrefField::Kind;
  runtime::ClassBuilder<ClientPrefs> builder("tempra.data.ClientPrefs");
  for (const PrefField& f : persistedPrefs()) {
    // There is no default case, so a new kind that is not handled here would get the tag below
    // without a registered field. It would also need a case in prefValue and, if it is a plain
    // value, a place in scalar.
    switch (f.kind) {
      case K::Bool:
        registerField<bool>(builder, f);
        break;
      case K::Int:
        registerField<int32_t>(builder, f);
        break;
      case K::Float:
        registerField<double>(builder, f);
        break;
      case K::String:
        registerField<std::string>(builder, f);
        break;
      case K::Color:
        registerField<FlxColor>(builder, f);
        break;
      case K::IntList:
      case K::HsvList:
      case K::StringList:
        registerField<Ref<Array>>(builder, f);
        refuseNull(builder, f.name);
        break;
      case K::SettingsMap:
      case K::PresetMap:
        registerField<Ref<StringMap>>(builder, f);
        refuseNull(builder, f.name);
        break;
    }
    // Puts the same tag on each field that has a row in the table.
    builder.staticMeta(f.name, "saveVar");
    // The two bindings maps sit between the note colours and the editor's
    // colours in declaration order.
    if (f.target == &ClientPrefs::quantStepmania) {
      // Registered by hand because neither map has a row in the table. keyBinds gets the saveVar
      // tag with two flags and a null guard. defaultKeys gets neither, and it does start out null.
      builder.staticField("keyBinds", &ClientPrefs::keyBinds)
          .staticMeta("keyBinds", "saveVar", Dynamic(runtime::makeArray({Dynamic(false), Dynamic(false)})))
          .staticField("defaultKeys", &ClientPrefs::defaultKeys);
      refuseNull(builder, "keyBinds");
    }
  }
  // copyKeyBinds is not exposed; scripts reach it through loadDefaultKeys.
  builder.staticMethod("getGameplaySetting", &ClientPrefs::getGameplaySetting)
      .staticMethod("copyKey", &ClientPrefs::copyKey)
      .staticMethod("loadDefaultKeys", &ClientPrefs::loadDefaultKeys)
      .staticMethod("loadPrefs", &ClientPrefs::loadPrefs)
      .staticMethod("saveSettings", &ClientPrefs::saveSettings)
      .staticMethod("reloadControls", &ClientPrefs::reloadControls);
}

}  // namespace tempra::data
