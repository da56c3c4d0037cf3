#include "tempra/objects/NoteSplash.h"

#include "runtime/Bind.h"
#include "tempra/data/NoteSkinHelper.h"

namespace tempra::objects {

runtime::Ref<data::NoteSkinHelper> NoteSplash::handler;
int32_t NoteSplash::keys = 4;

RUNTIME_REGISTER() {
  runtime::ClassBuilder<NoteSplash>("tempra.objects.NoteSplash", "flixel.FlxSprite")
      .staticField("handler", &NoteSplash::handler)
      .staticField("keys", &NoteSplash::keys);
}

}  // namespace tempra::objects
