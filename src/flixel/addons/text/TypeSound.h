#pragma once
// The default typing sound: a short click the program carries under
// `resourceName`, loaded as any other sound.

#include <string>

#include "flixel/sound/SoundAsset.h"
#include "runtime/Dynamic.h"

namespace flixel::addons::text {

class TypeSound : public sound::SoundAsset {
  RUNTIME_OBJECT(TypeSound)
 public:
  static std::string resourceName;

  // Both arguments are accepted and ignored, as the platform sound's are.
  void construct(const runtime::Dynamic& stream = {}, const runtime::Dynamic& context = {});

  // The clip, made once and embedded under `resourceName`.
  static Data clip();
};

}  // namespace flixel::addons::text
