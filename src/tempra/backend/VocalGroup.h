#pragma once
// A song's vocal tracks as one synchronised group, sorted into the
// player's part and the opponent's part so their volumes can be set apart.
// Every track is a member of its part and of the group itself.

#include "tempra/backend/SyncedFlxSoundGroup.h"

namespace tempra::backend {

class VocalGroup : public SyncedFlxSoundGroup {
  RUNTIME_OBJECT(VocalGroup)
 public:
  void construct();

  runtime::Ref<SyncedFlxSoundGroup> playerVocals;
  runtime::Ref<SyncedFlxSoundGroup> opponentVocals;

  // 1 once the part is gone.
  double get_playerVolume() const { return playerVocals ? playerVocals->get_volume() : 1; }
  double set_playerVolume(double value);
  double get_opponentVolume() const { return opponentVocals ? opponentVocals->get_volume() : 1; }
  double set_opponentVolume(double value);

  FlxSound* addPlayerVocals(FlxSound* sound);
  FlxSound* addOpponentVocals(FlxSound* sound);
  void clear() override;
  void destroy() override;
};

}  // namespace tempra::backend
