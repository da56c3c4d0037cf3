#pragma once
// Snow falling from a band `width` pixels wide: `Snow` particles launched
// downward and to the left, living ten seconds and fading toward their end.

#include "tempra/objects/CustomEmitter.h"

namespace tempra::objects {

class SnowEmitter : public CustomEmitter {
  RUNTIME_OBJECT(SnowEmitter)
 public:
  void construct(double x = 0, double y = 0, double width = 0);

  // For the emitter's users; the emitter itself does not read it.
  bool autoKill = true;
};

}  // namespace tempra::objects
