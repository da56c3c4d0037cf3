/*
 * Shows the selected class name as text and, on confirmation, switches to the class that name
 * resolves to. `curSel` indexes `stateList`; `update` moves it, wraps it into range and redraws
 * the text before it looks at the confirm key. Screens are found by name at run time, so the list
 * can offer one that the build lacks.
 */
#include "tempra/plugins/DebugState.h"

#include "flixel/FlxG.h"
#include "flixel/math/FlxMath.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "runtime/Bind.h"
#include "runtime/Type.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/Controls.h"

namespace tempra::plugins {

using flixel::FlxG;

DebugState::DebugState() = default;
DebugState::~DebugState() = default;

void DebugState::create() {
  FlxState::create();
  // Half the font size of 32 is taken off the middle of the screen to centre the line vertically;
  // the full width lets the alignment centre it sideways.
  cur = runtime::make<flixel::text::FlxText>(0, FlxG::height * 0.5 - 16, FlxG::width, stateList[size_t(curSel)], 32,
                                             true);
  add(cur.get());
  cur->set_alignment(std::string("center"));
}

void DebugState::update(double elapsed) {
  FlxState::update(elapsed);
  // Without a first player there are no controls, and the frame ends before any input is read.
  data::Controls* controls =
      backend::PlayerSettings::player1 ? backend::PlayerSettings::player1->controls.get() : nullptr;
  if (!controls || stateList.empty()) return;
  const int32_t previous = curSel;
  const bool right = controls->get_UI_RIGHT_P();
  // Right wins if both are pressed in the same frame.
  if (right || controls->get_UI_LEFT_P()) curSel += right ? 1 : -1;
  // Both bounds are included. With five names, going left from 0 gives -1, which wraps to 4, and
  // going right from 4 gives 5, which wraps to 0.
  curSel = flixel::math::FlxMath::wrap(curSel, 0, int32_t(stateList.size()) - 1);
  if (curSel != previous && cur) cur->set_text(stateList[size_t(curSel)]);
  // Uses the selection after this frame's move, so pressing right and confirm together opens the
  // newly shown name.
  if (controls->get_ACCEPT()) open(stateList[size_t(curSel)]);
}

void DebugState::open(const std::string& name) {
  const runtime::ClassInfo* screen = runtime::Type::resolveClass(name);
  // Null for a name the runtime does not know; it is then logged and the current state is kept.
  if (!screen) {
    if (FlxG::log) FlxG::log->error(runtime::Dynamic("DebugState: " + name + " is not part of this build"));
    return;
  }
  FlxG::switchState(flixel::util::typeLimit::NextState::fromType(screen));
}

RUNTIME_REGISTER() {
  using S = DebugState;
  runtime::ClassBuilder<S>("tempra.plugins.DebugState", "flixel.FlxState")
      .constructor<>()
      .field("cur", &S::cur)
      .field("stateList", &S::stateList)
      .field("curSel", &S::curSel);
}

}  // namespace tempra::plugins
