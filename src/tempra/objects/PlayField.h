#pragma once
// One player's lanes: a group of receptors, one per lane in lane order,
// and the notes currently on the field. It builds, places and fades in its
// receptors, keeps its notes sized to its scale, tells the key handler
// which notes of a lane can be hit now and carries the hit and miss
// callbacks of the gameplay.
//
// The field owns its receptors; it only refers to its notes, which leave
// its list when they are destroyed.

#include <cstdint>
#include <optional>
#include <vector>

#include "flixel/group/FlxTypedGroup.h"
#include "runtime/Function.h"

namespace tempra::objects {

class Character;
class Note;
class StrumNote;

class PlayField : public flixel::group::FlxTypedGroup {
  RUNTIME_OBJECT(PlayField)
 public:
  PlayField();
  ~PlayField() override;
  void construct(double x, double y, int32_t keyCount = 4, Character* owner = nullptr, bool isPlayer = false,
                 bool autoPlayed = false, std::optional<bool> playerControls = {}, int32_t player = 0);

  void generateReceptors();
  void clearReceptors();
  void doReceptorOffset(StrumNote* receptor);
  void fadeIn(bool skip = false);

  // Appends the note even when it is listed already.
  void addNote(Note* note);
  void remNote(Note* note);
  void forEachNote(runtime::Function* callback);
  // The hittable notes of a lane in list order: alive, in the lane, not
  // hit, not too late, inside their window, and passing `filter`.
  std::vector<runtime::Ref<Note>> getNotes(int32_t lane, runtime::Function* filter = nullptr);
  std::vector<runtime::Ref<Note>> getTapNotes(int32_t lane);
  std::vector<runtime::Ref<Note>> getHoldNotes(int32_t lane);
  int32_t sortByShit(Note* a, Note* b) const;

  // The receptor of a lane, null when there is none.
  StrumNote* receptor(int32_t lane) const;

  int32_t set_keyCount(int32_t value);
  double set_scale(double value);
  double set_alpha(double value);
  bool set_inControl(bool value);
  double get_swagWidth() const;
  Character* get_owner() const;
  Character* set_owner(Character* character);
  const std::vector<Note*>& get_notes() const { return notes; }

  bool autoPlayed = false;
  bool isPlayer = false;
  bool playerControls = false;
  bool inControl = true;
  // In the order the notes joined; a note appears once per `addNote`.
  std::vector<Note*> notes;
  int32_t keyCount = 4;
  double baseX = 0;
  double baseY = 0;
  double baseAlpha = 1;
  bool offsetReceptors = false;
  int32_t player = 0;
  double scale = 1;
  double alpha = 1;
  runtime::Ref<runtime::Function> noteHitCallback;
  runtime::Ref<runtime::Function> noteMissCallback;

 private:
  friend class Note;

  enum class Kind { Any, Tap, Hold };
  std::vector<runtime::Ref<Note>> collect(int32_t lane, runtime::Function* filter, Kind kind);
  bool listed(const Note* note) const;
  // One place of the note in `notes`, recorded on the note as well, so a
  // destroyed note can leave every list it is in.
  void list(Note* note);
  void unlist(Note* note);
  template <class F>
  void forEachReceptor(F&& fn) const;

  runtime::WeakRef<Character> owner_;
};

}  // namespace tempra::objects
