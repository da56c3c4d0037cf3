// The screens, overlays, transitions, plug-ins and the game object are
// classes of the runtime by their dotted names, with their bases, and
// scripts can read the transition defaults.
#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace {

// Each row names a class and its direct base, so a longer chain is proved by several rows:
// TitleState to MusicBeatState, then MusicBeatState to FlxUIState, then FlxUIState to
// FlxTransitionableState.
TEST(ScreenClassesTest, AreRegisteredWithTheirBases) {
  const std::pair<const char*, const char*> table[] = {
      {"flixel.addons.ui.FlxUIState", "flixel.addons.transition.FlxTransitionableState"},
      {"tempra.backend.MusicBeatState", "flixel.addons.ui.FlxUIState"},
      {"tempra.backend.MusicBeatSubstate", "flixel.FlxSubState"},
      {"tempra.backend.DOVGame", "flixel.FlxGame"},
      {"tempra.backend.FallbackState", "tempra.backend.MusicBeatState"},
      {"tempra.backend.CutsceneHandler", "flixel.FlxBasic"},
      {"tempra.states.transitions.BaseTransitionState", "tempra.backend.MusicBeatSubstate"},
      {"tempra.states.transitions.FadeTransition", "tempra.states.transitions.BaseTransitionState"},
      {"tempra.states.transitions.SwipeTransition", "tempra.states.transitions.BaseTransitionState"},
      {"tempra.states.transitions.FixedFlxBGSprite", "flixel.system.FlxBGSprite"},
      {"tempra.plugins.HotReloadPlugin", "flixel.FlxBasic"},
      {"tempra.plugins.StateSwitchPlugin", "flixel.FlxBasic"},
      {"tempra.plugins.DebugState", "flixel.FlxState"},
      {"tempra.states.TitleState", "tempra.backend.MusicBeatState"},
      {"tempra.states.PlayState", "tempra.backend.MusicBeatState"},
      {"tempra.data.scripts.OverrideStateScript", "tempra.data.scripts.TempraIris"},
  };
  for (const auto& [name, base] : table) {
    const runtime::ClassInfo* cls = runtime::Type::resolveClass(name);
    // The two ASSERT lines guard the pointers used after them and end the test at the first name
    // that does not resolve or has no base. A base of the wrong name is only an EXPECT, so the
    // later rows still run.
    ASSERT_NE(cls, nullptr) << name;
    ASSERT_NE(runtime::Type::getSuperClass(cls), nullptr) << name;
    EXPECT_EQ(runtime::Type::getSuperClass(cls)->name(), base) << name;
  }
}

TEST(ScreenClassesTest, TheSwipeIsTheDefaultTransitionByName) {
  // The class itself is wrapped, not an instance, so the lookups below read static fields of
  // MusicBeatState and no state has to be created.
  const runtime::Dynamic screens(runtime::Type::resolveClass("tempra.backend.MusicBeatState"));
  // Both sides are class pointers. The table above already shows that the swipe's name resolves,
  // so equality here means that very class.
  EXPECT_EQ(runtime::Reflect::field(screens, runtime::Symbol("_defaultTransState")).asClass(),
            runtime::Type::resolveClass("tempra.states.transitions.SwipeTransition"));
  for (const char* unset : {"transitionOutState", "transitionInState"})
    EXPECT_TRUE(runtime::Reflect::field(screens, runtime::Symbol(unset)).isNull()) << unset;
}

}  // namespace
