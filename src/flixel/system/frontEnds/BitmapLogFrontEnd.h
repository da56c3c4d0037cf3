#pragma once
// The debugger's bitmap log, reached as `FlxG.bitmapLog`. There is no
// debugger window in this system; only `getGraphicName` answers.

#include "runtime/Dynamic.h"

namespace flixel::system::frontEnds {

class BitmapLogFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(BitmapLogFrontEnd)
 public:
  // The graphic's `key`, else its `assetsKey`, else the class name of its
  // `assetsClass`; null when it has none of them.
  runtime::Dynamic getGraphicName(const runtime::Dynamic& graphic) const;
};

}  // namespace flixel::system::frontEnds
