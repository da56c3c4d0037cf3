#include "tempra/states/editors/ChartingState.h"

#include "runtime/Bind.h"

namespace tempra::states::editors {

int32_t ChartingState::GRID_SIZE = 40;
runtime::Ref<runtime::Array> ChartingState::noteTypeList = runtime::makeArray(
    {runtime::Dynamic(""), runtime::Dynamic("Alt Animation"), runtime::Dynamic("Hey!"), runtime::Dynamic("Hurt Note"),
     runtime::Dynamic("GF Sing"), runtime::Dynamic("No Animation"), runtime::Dynamic("Ghost Note")});
runtime::WeakRef<ChartingState> ChartingState::instance;

ChartingState::ChartingState() : notetypeScripts(runtime::make<runtime::StringMap>()) {}
ChartingState::~ChartingState() = default;

RUNTIME_REGISTER() {
  using C = ChartingState;
  runtime::ClassBuilder<C>("tempra.states.editors.ChartingState", "flixel.FlxState")
      .constructor<>()
      .staticField("GRID_SIZE", &C::GRID_SIZE)
      .staticField("noteTypeList", &C::noteTypeList)
      .staticProperty("instance", &C::get_instance, &C::set_instance)
      .field("notetypeScripts", &C::notetypeScripts);
}

}  // namespace tempra::states::editors
