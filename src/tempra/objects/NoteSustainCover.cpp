#include "tempra/objects/NoteSustainCover.h"

#include "runtime/Bind.h"
#include "tempra/data/NoteSkinHelper.h"

namespace tempra::objects {

runtime::Ref<data::NoteSkinHelper> NoteSustainCover::handler;
int32_t NoteSustainCover::keys = 4;

RUNTIME_REGISTER() {
  runtime::ClassBuilder<NoteSustainCover>("tempra.objects.NoteSustainCover", "flixel.FlxSprite")
      .staticField("handler", &NoteSustainCover::handler)
      .staticField("keys", &NoteSustainCover::keys);
}

}  // namespace tempra::objects
