#pragma once
// What the two note colour editors share: one row per note with its three
// numbers (hue, saturation, brightness), browsing rows and numbers,
// editing one number by taps and held keys, and resetting. The numbers live
// in a preference list edited in place; the menus save nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "runtime/Array.h"
#include "tempra/backend/MusicBeatSubstate.h"
#include "tempra/objects/Alphabet.h"

namespace tempra::data::options {

// Not registered: scripts see the two menus, each with all of these members.
class NoteColourMenu : public backend::MusicBeatSubstate {
 public:
  void update(double elapsed) override;

  void changeSelection(int32_t change = 0);
  void changeType(int32_t change = 0);
  void updateValue(double change = 0);
  void resetValue(int32_t selected, int32_t type);

  runtime::Ref<flixel::group::FlxTypedGroup> grpNumbers;
  runtime::Ref<flixel::group::FlxTypedGroup> grpNotes;
  runtime::Ref<runtime::Array> shaderArray;
  double curValue = 0;
  double holdTime = 0;
  int32_t nextAccept = 5;
  runtime::Ref<flixel::FlxSprite> blackBG;
  runtime::Ref<objects::Alphabet> hsbText;
  int32_t posX = 230;
  bool changingNote = false;

 protected:
  static constexpr const char* kLanePrefixes[] = {"purple0", "blue0", "green0", "red0"};

  // The cursor statics of the concrete menu.
  virtual int32_t& selectedRow() const = 0;
  virtual int32_t& selectedType() const = 0;
  // The list of [hue, saturation, brightness] rows this menu edits.
  virtual runtime::Array* table() const = 0;
  // The value a reset stores, none to keep the stored one.
  virtual std::optional<int32_t> resetTarget(int32_t row, int32_t type) const = 0;
  // Runs after the keys in every frame that did not enter editing.
  virtual void afterKeys(double) {}
  // Called by `changeSelection` once the looks are applied.
  virtual void placeCaption() {}

  void setInitialFields();
  runtime::Ref<flixel::FlxSprite> makeBackground() const;
  // The three labels of a row, added to `grpNumbers`.
  void addLabels(size_t row);
  // A note of the atlas at the row's place, showing the lane prefix of
  // row mod 4; not yet added.
  runtime::Ref<flixel::FlxSprite> makeNote(size_t row, const std::string& atlas) const;
  void attachShader(size_t row, flixel::FlxSprite* note);
  void makeCaption();

  size_t rowCount() const;
  int32_t component(size_t row, int32_t type) const;
  void store(size_t row, int32_t type, int32_t value);
  flixel::FlxSprite* note(size_t row) const;
  objects::Alphabet* label(size_t index) const;
  void showValue(size_t row, int32_t type, int32_t value);
  static double rowY(size_t row) { return 165.0 * double(row) + 35; }

 private:
  void browsingLook(bool notesToo);
  void editingLook();
  void editKeys(double elapsed);
  // True when the frame ends because editing began.
  bool browseKeys();
};

}  // namespace tempra::data::options
