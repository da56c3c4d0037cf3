#pragma once
// The base of the gameplay state's heads-up display: a container drawn on
// the display camera that the state notifies through the hooks below, each
// empty here, so a display overrides only what it shows.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/group/FlxTypedContainer.h"
#include "runtime/Dynamic.h"

namespace tempra::states {
class PlayState;
}

namespace tempra::huds {

class BaseHUD : public flixel::group::FlxTypedContainer {
  RUNTIME_OBJECT(BaseHUD)
 public:
  void construct(states::PlayState* parent = nullptr);

  virtual void init() {}
  virtual void beatHit() {}
  virtual void onUpdateScore(const runtime::Dynamic& data, std::optional<bool> miss = std::nullopt) {}
  virtual void popUpScore(const std::string& rating, int32_t combo) {}
  virtual void onCharacterChange() {}
  virtual void onHealthChange(double value) {}

  void stepHit() {}
  void sectionHit() {}
  void onSongStart() {}
  void onEvent(const std::string& a, const std::string& b, const std::string& c, double d) {}
  // A member of this display read by name through its getter; null for
  // an unknown name.
  runtime::Dynamic getVar(const std::string& name);

  // The parent's, read at every access.
  int32_t get_curStep() const;
  int32_t get_curBeat() const;
  int32_t get_curSection() const;

  std::string name = "BASE";
  // The state owns its display, not the other way round.
  runtime::WeakRef<states::PlayState> parent;

  states::PlayState* get_parent() const { return parent.get(); }
  states::PlayState* set_parent(states::PlayState* state);
};

}  // namespace tempra::huds
