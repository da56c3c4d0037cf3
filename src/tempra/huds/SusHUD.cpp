#include "tempra/huds/SusHUD.h"

#include "runtime/Bind.h"
#include "tempra/states/PlayState.h"

namespace tempra::huds {

void SusHUD::construct(states::PlayState* owner) {
  BaseHUD::construct(owner);
  name = "ZINDLE";
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<SusHUD>("tempra.huds.SusHUD", "tempra.huds.BaseHUD")
      .constructor<states::PlayState*>({runtime::Dynamic()});
}

}  // namespace tempra::huds
