#pragma once
// The frame list of the on-screen game-pad atlas, in the sprite-sheet packer
// text form: one "name = x y width height" line per frame.

#include <string>

#include "runtime/Bytes.h"

namespace flixel::system {

class VirtualInputData : public runtime::Bytes {
  RUNTIME_OBJECT(VirtualInputData)
 public:
  // The length is ignored; the bytes are always the whole list.
  void construct(int length = 0);

  static const std::string& text();
};

}  // namespace flixel::system
