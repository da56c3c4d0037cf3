/*
 * Sets up the base display and ties it to the gameplay state that owns it. Construction stores the
 * parent, prepares the container and then runs the virtual init, where a derived display builds
 * its parts. The step, beat and section are forwarded from the parent at each read, and the
 * registration opens the hooks to reflection.
 */
#include "tempra/huds/BaseHUD.h"

#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "tempra/states/PlayState.h"

namespace tempra::huds {

using runtime::Dynamic;

void BaseHUD::construct(states::PlayState* owner) {
  name = "BASE";
  // The parent and the container must be ready before init, whose overrides read the parent and
  // add members. The name is also set first, so init may replace it.
  parent = owner;
  FlxTypedContainer::construct(0);
  init();
}

Dynamic BaseHUD::getVar(const std::string& member) {
  return runtime::Reflect::getProperty(Dynamic(static_cast<runtime::Object*>(this)), runtime::Symbol(member));
}

// The parent is held weakly, so these three give 0 once the state is gone or when none was given.
int32_t BaseHUD::get_curStep() const { return parent ? parent->curStep : 0; }
int32_t BaseHUD::get_curBeat() const { return parent ? parent->curBeat : 0; }
int32_t BaseHUD::get_curSection() const { return parent ? parent->curSection : 0; }

states::PlayState* BaseHUD::set_parent(states::PlayState* state) {
  parent = state;
  return state;
}

RUNTIME_REGISTER() {
  using H = BaseHUD;
  const Dynamic none;
  runtime::ClassBuilder<H> b("tempra.huds.BaseHUD", "flixel.group.FlxTypedContainer");
  b.constructor<states::PlayState*>({none})
      .field("name", &H::name)
      .property("parent", &H::get_parent, &H::set_parent)
      .getter("curStep", &H::get_curStep)
      .getter("curBeat", &H::get_curBeat)
      .getter("curSection", &H::get_curSection)
      .method("init", &H::init)
      .method("beatHit", &H::beatHit)
      .method("onUpdateScore", &H::onUpdateScore, {none})
      .method("popUpScore", &H::popUpScore)
      .method("onCharacterChange", &H::onCharacterChange)
      .method("onHealthChange", &H::onHealthChange)
      .method("stepHit", &H::stepHit)
      .method("sectionHit", &H::sectionHit)
      .method("onSongStart", &H::onSongStart)
      .method("onEvent", &H::onEvent)
      .method("getVar", &H::getVar)
      .method("get_curStep", &H::get_curStep)
      .method("get_curBeat", &H::get_curBeat)
      .method("get_curSection", &H::get_curSection);
  // The parent's values have no storage here: a plain read finds nothing.
  for (const char* name : {"curStep", "curBeat", "curSection"})
    b.info()->ownField(runtime::Symbol(name)).get = [](runtime::Object*) { return Dynamic(); };
}

}  // namespace tempra::huds
