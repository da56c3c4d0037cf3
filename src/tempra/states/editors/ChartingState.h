#pragma once
// The chart editor. Notes built for its grid read the cell size and the
// running editor's note-type scripts.

#include <cstdint>

#include "flixel/FlxState.h"
#include "runtime/Array.h"
#include "runtime/Map.h"

namespace tempra::states::editors {

class ChartingState : public flixel::FlxState {
  RUNTIME_OBJECT(ChartingState)
 public:
  ChartingState();
  ~ChartingState() override;

  // The built-in note types, indexed by the numbers old charts use.
  static runtime::Ref<runtime::Array> noteTypeList;
  // The side of one grid cell in pixels.
  static int32_t GRID_SIZE;
  // The running editor; gone once that editor is freed.
  static runtime::WeakRef<ChartingState> instance;
  static ChartingState* get_instance() { return instance.get(); }
  static void set_instance(ChartingState* state) { instance = state; }

  // Note-type name to its script.
  runtime::Ref<runtime::StringMap> notetypeScripts;
};

}  // namespace tempra::states::editors
