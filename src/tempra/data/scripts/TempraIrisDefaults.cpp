// The vocabulary an HScript script starts with: classes by short name,
// objects standing in for the engine's compile-time constant types, the
// current state's group functions, and inside a song the gameplay state's
// shared table and functions.

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "runtime/Anon.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/ScriptView.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/states/PlayState.h"
#include "tesmara/iris/Iris.h"

namespace tempra::data::scripts {

using runtime::Dynamic;
using runtime::Symbol;

namespace {

// Name in the script, then the class (or enumeration) it stands for. A name
// whose class is not registered holds null.
struct Named {
  const char* name;
  // Null has a meaning of its own in each table: in the first the name stands for the host itself,
  // in the second for an object built by constantObject.
  const char* dotted;
};

// Some short names do not lead to the class they suggest: FlxSprite and FlxColor give classes made
// for scripts, and FlxSpriteGroup gives the typed group. Scripts depend on the left column, so a
// renamed class needs only its right column changed.
constexpr Named kClassesBeforeState[] = {
    {"StringTools", "StringTools"},
    {"Type", "Type"},
    {"script", nullptr},
    {"Dynamic", "Dynamic"},
    {"StringMap", "StringMap"},
    {"IntMap", "IntMap"},
    {"ObjectMap", "ObjectMap"},
    {"Main", "Main"},
    {"Lib", "openfl.Lib"},
    {"Assets", "lime.utils.Assets"},
    {"OpenFlAssets", "openfl.utils.Assets"},
    {"Globals", "tempra.data.scripts.Globals"},
    {"FlxG", "flixel.FlxG"},
    {"FlxSprite", "tempra.data.scripts.HScriptSprite"},
    {"FlxTypedGroup", "flixel.group.FlxTypedGroup"},
    {"FlxSpriteGroup", "flixel.group.FlxTypedSpriteGroup"},
    {"FlxCamera", "flixel.FlxCamera"},
    {"FlxMath", "flixel.math.FlxMath"},
    {"FlxTimer", "flixel.util.FlxTimer"},
    {"FlxTween", "flixel.tweens.FlxTween"},
    {"FlxEase", "flixel.tweens.FlxEase"},
    {"FlxSound", "flixel.sound.FlxSound"},
    {"FlxColor", "tempra.data.scripts.HScriptColor"},
    {"FlxRuntimeShader", "flixel.addons.display.FlxRuntimeShader"},
    {"FlxFlicker", "flixel.effects.FlxFlicker"},
    {"FlxSpriteUtil", "flixel.util.FlxSpriteUtil"},
    {"AnimateSprite", "flxanimate.AnimateSprite"},
    {"FlxBackdrop", "flixel.addons.display.FlxBackdrop"},
    {"FlxTiledSprite", "flixel.addons.display.FlxTiledSprite"},
};

// An entry with null here needs its own branch in constantObject, because a name unknown there
// gets the key table. FlxPoint and FlxBasePoint are two names for one class.
constexpr Named kClassesAfterState[] = {
    {"FlxCameraFollowStyle", "flixel.FlxCameraFollowStyle"},
    {"FlxTextBorderStyle", "flixel.text.FlxTextBorderStyle"},
    {"FlxBarFillDirection", "flixel.ui.FlxBarFillDirection"},
    {"FlxTextAlign", nullptr},
    {"FlxAxes", nullptr},
    {"BlendMode", nullptr},
    {"FlxKey", nullptr},
    {"FlxPoint", "flixel.math.FlxBasePoint"},
    {"FlxBasePoint", "flixel.math.FlxBasePoint"},
    {"ModManager", "tempra.modchart.ModManager"},
    {"SubModifier", "tempra.modchart.SubModifier"},
    {"NoteModifier", "tempra.modchart.NoteModifier"},
    {"EventTimeline", "tempra.modchart.EventTimeline"},
    {"Modifier", "tempra.modchart.Modifier"},
    {"StepCallbackEvent", "tempra.modchart.events.StepCallbackEvent"},
    {"CallbackEvent", "tempra.modchart.events.CallbackEvent"},
    {"ModEvent", "tempra.modchart.events.ModEvent"},
    {"EaseEvent", "tempra.modchart.events.EaseEvent"},
    {"SetEvent", "tempra.modchart.events.SetEvent"},
    {"MusicBeatState", "tempra.backend.MusicBeatState"},
    {"Paths", "tempra.Paths"},
    {"Conductor", "tempra.data.Conductor"},
    {"Song", "tempra.data.Song"},
    {"ClientPrefs", "tempra.data.ClientPrefs"},
    {"CoolUtil", "tempra.utils.CoolUtil"},
    {"StageData", "tempra.data.StageData"},
    {"PlayState", "tempra.states.PlayState"},
    {"TempraLua", "tempra.data.scripts.TempraLua"},
    {"TempraIris", "tempra.data.scripts.TempraIris"},
    {"WindowUtil", "tempra.utils.WindowUtil"},
    {"Note", "tempra.objects.Note"},
    {"Bar", "tempra.objects.Bar"},
    {"TempraVideoSprite", "tempra.objects.video.TempraVideoSprite"},
    {"BackgroundDancer", "tempra.objects.stageobjects.BackgroundDancer"},
    {"BackgroundGirls", "tempra.objects.stageobjects.BackgroundGirls"},
    {"MarchersBG", "tempra.objects.stageobjects.MarchersBG"},
    {"DOVSprite", "tempra.objects.DOVSprite"},
    {"HealthIcon", "tempra.objects.HealthIcon"},
    {"Character", "tempra.objects.Character"},
    {"NoteSplash", "tempra.objects.NoteSplash"},
    {"BGSprite", "tempra.objects.BGSprite"},
    {"SpriteFromSheet", "tempra.objects.SpriteFromSheet"},
    {"StrumNote", "tempra.objects.StrumNote"},
    {"Alphabet", "tempra.objects.Alphabet"},
    {"AttachedSprite", "tempra.objects.AttachedSprite"},
    {"AttachedText", "tempra.objects.AttachedText"},
    {"CutsceneHandler", "tempra.backend.CutsceneHandler"},
    {"GameOverSubstate", "tempra.states.substates.GameOverSubstate"},
};

// Classes are searched before enumerations, so a class wins if both share a name. Finding neither
// is no error: the null is still set, so exists answers true for that name.
Dynamic registered(const char* dotted) {
  if (const runtime::ClassInfo* cls = runtime::ScriptView::findClass(dotted)) return Dynamic(cls);
  if (const runtime::EnumInfo* enm = runtime::ScriptView::findEnum(dotted)) return Dynamic(enm);
  return {};
}

Dynamic intFields(std::initializer_list<std::pair<const char*, int32_t>> fields) {
  auto anon = runtime::makeAnon();
  for (const auto& [name, value] : fields) anon->set(Symbol(name), Dynamic(value));
  return Dynamic(anon);
}

Dynamic constantObject(const char* name) {
  // The view makes == compare characters; on the bare pointers it would compare addresses.
  const std::string_view n(name);
  if (n == "FlxTextAlign") {
    auto anon = runtime::makeAnon();
    for (const char* field : {"CENTER", "JUSTIFY", "LEFT", "RIGHT"}) {
      std::string text(field);
      // Shifts a capital to its small letter: 'C' is 67, and 67 - 65 + 97 is 99, 'c', so CENTER
      // holds "center". This works only for A to Z, which is all that the listed names contain.
      for (char& c : text) c = static_cast<char>(c - 'A' + 'a');
      anon->set(Symbol(field), Dynamic(text));
    }
    return Dynamic(anon);
  }
  // X and Y are separate bits, and XY is both: 1 + 16 = 17.
  if (n == "FlxAxes") return intFields({{"X", 1}, {"Y", 16}, {"XY", 17}});
  // The numbers follow the alphabetical order of the names from 0, so a name added in the middle
  // must not renumber those after it.
  if (n == "BlendMode")
    return intFields({{"ADD", 0}, {"ALPHA", 1}, {"DARKEN", 2}, {"DIFFERENCE", 3}, {"ERASE", 4},
                      {"HARDLIGHT", 5}, {"INVERT", 6}, {"LAYER", 7}, {"LIGHTEN", 8}, {"MULTIPLY", 9},
                      {"NORMAL", 10}, {"OVERLAY", 11}, {"SCREEN", 12}, {"SHADER", 13}, {"SUBTRACT", 14}});
  // "FlxKey": every key of the engine's table, and ANY; no field for none.
  using flixel::input::keyboard::FlxKey;
  // This is the fall-through for any name not handled above. ANY is added by hand before the
  // engine's named keys are copied in, each as a field holding its code.
  auto keys = runtime::makeAnon();
  keys->set(Symbol("ANY"), Dynamic(FlxKey::ANY));
  for (const FlxKey::Named& key : FlxKey::keys()) keys->set(Symbol(key.name), Dynamic(key.code));
  return Dynamic(keys);
}

}  // namespace

// Later writes replace earlier ones, so the order sets precedence: the interpreter's preset, the
// base class's variables, then the tables and song entries here. The constructor calls this before
// it applies the caller's own variables, which therefore win over all of them. Without a front
// object set does nothing, so nothing is defined.
void TempraIris::setDefaultVars() {
  if (_script) _script->preset();
  TempraScript::setDefaultVars();

  for (const Named& entry : kClassesBeforeState)
    set(entry.name, entry.dotted ? registered(entry.dotted) : Dynamic(static_cast<runtime::Object*>(this)));

  // Bound now: they keep acting on this state wherever the script is
  // reached from later.
  flixel::FlxState* state = flixel::FlxG::get_state();
  const Dynamic current = state ? Dynamic(static_cast<runtime::Object*>(state)) : Dynamic();
  // With no current state these names are still defined, but hold null.
  for (const char* member : {"add", "remove", "insert", "members"})
    set(member, state ? runtime::Reflect::getProperty(current, Symbol(member)) : Dynamic());

  for (const Named& entry : kClassesAfterState)
    set(entry.name, entry.dotted ? registered(entry.dotted) : constantObject(entry.name));

  states::PlayState* game = states::PlayState::get_instance();
  // A gameplay instance alone is not enough, since it can remain after its song has ended. It must
  // also be the current state, so a menu's script gets none of the entries in this block.
  if (game && state && static_cast<flixel::FlxState*>(game) == state) {
    // The two functions below hold the game weakly and ask for it again on each call. A script
    // that outlives the song thus does not keep it alive through them: setting does nothing then,
    // and calling gives null.
    runtime::WeakRef<states::PlayState> weak(game);
    set("game", Dynamic(static_cast<runtime::Object*>(game)));
    set("global", Dynamic(game->variables));
    if (const runtime::ClassInfo* globals = runtime::ScriptView::findClass("tempra.data.scripts.Globals"))
      set("getInstance", runtime::Reflect::field(Dynamic(globals), Symbol("getInstance")));
    set("setGlobalFunc", Dynamic(runtime::makeFunction(
                             [weak](runtime::Args a) {
                               states::PlayState* g = weak.get();
                               // With a name alone, as in setGlobalFunc("f"), null is stored under
                               // it; with no arguments nothing changes.
                               if (g && g->variables && !a.empty())
                                 g->variables->set(a[0], a.size() > 1 ? a[1] : Dynamic());
                               return Dynamic();
                             },
                             2)));
    set("callGlobalFunc", Dynamic(runtime::makeFunction(
                              [weak](runtime::Args a) {
                                states::PlayState* g = weak.get();
                                // An unknown name gives null instead of an error, so scripts may
                                // call a function that no other script has set.
                                if (!g || !g->variables || a.empty() || !g->variables->exists(a[0])) return Dynamic();
                                const Dynamic f = g->variables->get(a[0]);
                                // The stored function receives exactly one argument:
                                // callGlobalFunc("f") calls f(null), callGlobalFunc("f", 3) calls
                                // f(3), and anything after the second argument is dropped. Several
                                // values have to be packed into one, such as an array.
                                const Dynamic arg[] = {a.size() > 1 ? a[1] : Dynamic()};
                                return runtime::Reflect::callMethod(Dynamic(), f, runtime::Args(arg, 1));
                              },
                              2)));
  }

  // The function is taken from the runtime's class table, not bound directly, so it keeps the
  // defaults registered for it and a script may pass only the fragment name. It stands outside the
  // block above because menus may use shaders too.
  if (const runtime::ClassInfo* self = runtime::ScriptView::findClass("tempra.data.scripts.TempraIris"))
    set("newShader", runtime::Reflect::field(Dynamic(self), Symbol("newShader")));
}

}  // namespace tempra::data::scripts
