#pragma once
// The narrow bar beside a scroll area: a faint track and a brighter handle
// whose length and place show the view over the content. Pressing the track
// brings the handle's middle under the pointer, pressing the handle drags it
// from where it was grabbed; either way the area follows until the release.
//
// The bar listens to the pointer only after its first arrival on the stage;
// once taken off, it stays deaf.

#include <cstdint>

#include "flixel/system/debug/ScrollSprite.h"
#include "platform/display/Sprite.h"
#include "runtime/Enum.h"

namespace flixel::system::debug {

class ScrollBar : public platform::display::Sprite {
  RUNTIME_OBJECT(ScrollBar)

 public:
  static constexpr int WIDTH = 10;

  ~ScrollBar() override;
  void construct(runtime::Ref<ScrollSprite> target);

  // The length of the track.
  void resize(double height);
  // Shows the bar only when the content is taller than the view, and places
  // the handle from the view's position.
  void onViewChange();
  // Keeps the handle on the track and moves the view to match it.
  void onHandleMove();
  void mouseMoveHelper(double stageY);
  double getLocalY(double stageY) const;

  void onBgMouseDown(const platform::display::Event& event);
  void onHandleMouse(const platform::display::Event& event);
  void onMouseMove(const platform::display::Event& event);

  ScrollSprite* target() const { return target_.get(); }

  runtime::Ref<platform::display::Sprite> handle;
  runtime::Ref<platform::display::Sprite> bg;
  runtime::Ref<runtime::EnumValue> state;

 private:
  void onAddedToStage();
  void onRemovedFromStage();
  void removeListeners();

  // The area owns its bar; the bar only follows it.
  runtime::WeakRef<ScrollSprite> target_;
  runtime::WeakRef<platform::display::DisplayObject> stage_;
  uint64_t addedListener_ = 0;
  uint64_t removedListener_ = 0;
  uint64_t bgDownListener_ = 0;
  uint64_t handleDownListener_ = 0;
  uint64_t moveListener_ = 0;
  uint64_t upListener_ = 0;
};

}  // namespace flixel::system::debug
