/*
 * Keeps two sub-groups beside the inherited group and enters a track in one of them as well as in
 * the group itself. The part volumes go to the sub-groups. construct has to run before tracks are
 * added, since a null sub-group is skipped without a message.
 */
#include "tempra/backend/VocalGroup.h"

#include "runtime/Bind.h"

namespace tempra::backend {

using flixel::sound::FlxSound;

void VocalGroup::construct() {
  SyncedFlxSoundGroup::construct();
  playerVocals = runtime::make<SyncedFlxSoundGroup>();
  opponentVocals = runtime::make<SyncedFlxSoundGroup>();
}

// The value is returned even when the part is gone; nothing stores it then, and the getter goes on
// giving 1.
double VocalGroup::set_playerVolume(double value) {
  if (playerVocals) playerVocals->set_volume(value);
  return value;
}

double VocalGroup::set_opponentVolume(double value) {
  if (opponentVocals) opponentVocals->set_volume(value);
  return value;
}

FlxSound* VocalGroup::addPlayerVocals(FlxSound* sound) {
  if (!sound) return nullptr;
  // Without the part the track still joins the whole group, but set_playerVolume cannot reach it.
  if (playerVocals) playerVocals->add(sound);
  return addSound(sound);
}

FlxSound* VocalGroup::addOpponentVocals(FlxSound* sound) {
  if (!sound) return nullptr;
  if (opponentVocals) opponentVocals->add(sound);
  return addSound(sound);
}

void VocalGroup::clear() {
  if (opponentVocals) opponentVocals->clear();
  if (playerVocals) playerVocals->clear();
  SyncedFlxSoundGroup::clear();
}

void VocalGroup::destroy() {
  if (opponentVocals) {
    opponentVocals->destroy();
    // The null reference makes later volume, add and clear calls skip this part.
    opponentVocals = nullptr;
  }
  if (playerVocals) {
    playerVocals->destroy();
    playerVocals = nullptr;
  }
  SyncedFlxSoundGroup::destroy();
}

RUNTIME_REGISTER() {
  using V = VocalGroup;
  runtime::ClassBuilder<V>("tempra.backend.VocalGroup", "tempra.backend.SyncedFlxSoundGroup")
      .constructor<>()
      .field("playerVocals", &V::playerVocals)
      .field("opponentVocals", &V::opponentVocals)
      .property("playerVolume", &V::get_playerVolume, &V::set_playerVolume)
      .property("opponentVolume", &V::get_opponentVolume, &V::set_opponentVolume)
      .method("addPlayerVocals", &V::addPlayerVocals)
      .method("addOpponentVocals", &V::addOpponentVocals)
      .method("clear", &V::clear)
      .method("destroy", &V::destroy);
}

}  // namespace tempra::backend
