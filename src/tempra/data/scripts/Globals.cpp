#include "tempra/data/scripts/Globals.h"

#include "runtime/StaticsBuilder.h"

namespace tempra::data::scripts {

runtime::Dynamic Globals::Function_Stop = runtime::Dynamic(1);
runtime::Dynamic Globals::Function_Continue = runtime::Dynamic(0);
runtime::Dynamic Globals::Function_Halt = runtime::Dynamic(2);

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("tempra.data.scripts.Globals")
      .staticField("Function_Stop", &Globals::Function_Stop)
      .staticField("Function_Continue", &Globals::Function_Continue)
      .staticField("Function_Halt", &Globals::Function_Halt);
}

}  // namespace tempra::data::scripts
