#pragma once
// The four read-only state queries of anything that can be pressed.

namespace flixel::input {

class IFlxInput {
 public:
  virtual ~IFlxInput() = default;
  virtual bool get_justReleased() const = 0;
  virtual bool get_released() const = 0;
  virtual bool get_pressed() const = 0;
  virtual bool get_justPressed() const = 0;
};

}  // namespace flixel::input
