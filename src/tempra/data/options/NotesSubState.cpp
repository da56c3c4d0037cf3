/*
 * Builds the colour editor over `ClientPrefs::arrowHSV`, with one row per entry, and offers its
 * parts to a script. `construct` sets the fields, prepares the script, builds the rows and
 * caption, selects the current row and finally hands the finished objects to the script; keys and
 * editing come from the base class.
 */
#include "tempra/data/options/NotesSubState.h"

#include "flixel/animation/FlxAnimationController.h"
#include "runtime/Bind.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/shader/HSLColorSwap.h"

namespace tempra::data::options {

using runtime::Dynamic;
using runtime::Ref;

void NotesSubState::construct() {
  setInitialFields();
  MusicBeatSubstate::construct();
  setUpScript(std::string("NotesSubState"));
  setOnScript("this", Dynamic(Ref<NotesSubState>(this)));

  Ref<flixel::FlxSprite> bg = makeBackground();
  add(bg.get());
  blackBG = runtime::make<flixel::FlxSprite>(posX - 25, 0);
  blackBG->makeGraphic(870, 200, 0xFF000000);
  blackBG->set_alpha(0.4);
  add(blackBG.get());
  grpNotes = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpNotes.get());
  grpNumbers = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpNumbers.get());

  // Labels, note and shader are added in the same pass, so position i means the same row in each
  // container.
  for (size_t i = 0; i < rowCount(); ++i) {
    addLabels(i);
    Ref<flixel::FlxSprite> note = makeNote(i, "NOTE_assets");
    note->animation->play(std::string("idle"));
    grpNotes->add(note.get());
    attachShader(i, note.get());
  }
  makeCaption();
  // Needs the caption and `blackBG` to exist, since `placeCaption` moves both without a null
  // check.
  changeSelection();

  setOnScript("curSelected", Dynamic(curSelected));
  setOnScript("typeSelected", Dynamic(typeSelected));
  setOnScript("grpNumbers", Dynamic(grpNumbers));
  setOnScript("grpNotes", Dynamic(grpNotes));
  setOnScript("shaderArray", Dynamic(shaderArray));
  setOnScript("curValue", Dynamic(curValue));
  setOnScript("holdTime", Dynamic(holdTime));
  setOnScript("nextAccept", Dynamic(nextAccept));
  setOnScript("blackBG", Dynamic(blackBG));
  setOnScript("hsbText", Dynamic(hsbText));
  setOnScript("posX", Dynamic(posX));
  setOnScript("bg", Dynamic(bg));
  // Called after all the names are set, so the script's handler can use them.
  callOnScript("onCreatePost");
}

// The live list, not a copy: edits reach the preferences directly. A null list counts as no rows.
runtime::Array* NotesSubState::table() const { return ClientPrefs::arrowHSV.get(); }

// For row 1, at y 200, the caption goes to 130 and the dark band to 180. Without a note for the
// row both stay put.
void NotesSubState::placeCaption() {
  flixel::FlxSprite* selected = note(size_t(curSelected));
  if (!selected) return;
  hsbText->set_y(selected->y - 70);
  blackBG->set_y(selected->y - 20);
}

RUNTIME_REGISTER() {
  using N = NotesSubState;
  runtime::ClassBuilder<N>("tempra.data.options.NotesSubState", "tempra.backend.MusicBeatSubstate")
      .constructor<>()
      .staticField("curSelected", &N::curSelected)
      .staticField("typeSelected", &N::typeSelected)
      .field("grpNumbers", &N::grpNumbers)
      .field("grpNotes", &N::grpNotes)
      .field("shaderArray", &N::shaderArray)
      .field("curValue", &N::curValue)
      .field("holdTime", &N::holdTime)
      .field("nextAccept", &N::nextAccept)
      .field("blackBG", &N::blackBG)
      .field("hsbText", &N::hsbText)
      .field("posX", &N::posX)
      .field("changingNote", &N::changingNote)
      .method("changeSelection", &N::changeSelection, {Dynamic(0)})
      .method("changeType", &N::changeType, {Dynamic(0)})
      .method("updateValue", &N::updateValue, {Dynamic(0)})
      .method("resetValue", &N::resetValue)
      .method("update", &N::update);
}

}  // namespace tempra::data::options
