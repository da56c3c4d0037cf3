#include "tempra/objects/TempraSoundTray.h"

#include "flixel/util/FlxSave.h"
#include "runtime/Bind.h"

namespace tempra::objects {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<TempraSoundTray>("tempra.objects.TempraSoundTray", "flixel.system.ui.FlxSoundTray")
      .constructor<>();
}

}  // namespace tempra::objects
