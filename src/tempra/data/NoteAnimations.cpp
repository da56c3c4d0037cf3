/*
 * Holds the animation names for the note keys as parallel lists, where one index stands for the
 * same key in each of them. Keys are added one at a time with an entry for every list, and the
 * default set is built that way after a reset. Scripts can reach the lists and replace them, so
 * code that adds a key first makes sure they exist.
 */
#include "tempra/data/NoteAnimations.h"

#include "runtime/Bind.h"

namespace tempra::data {

using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;

Ref<Array> NoteAnimations::notes = runtime::makeArray();
Ref<Array> NoteAnimations::sustains = runtime::makeArray();
Ref<Array> NoteAnimations::sustainEnds = runtime::makeArray();
Ref<Array> NoteAnimations::receptors = runtime::makeArray();
Ref<Array> NoteAnimations::receptorsPress = runtime::makeArray();
Ref<Array> NoteAnimations::receptorsConfirm = runtime::makeArray();
Ref<Array> NoteAnimations::singAnimations = runtime::makeArray();
Ref<Array> NoteAnimations::splashes = runtime::makeArray();
Ref<Array> NoteAnimations::pixelFrames = runtime::makeArray();

// Puts new arrays in place instead of emptying the old ones, so whoever still holds an old array
// keeps its contents. A list added to the class must be named here and in `addNewKey` as well.
void NoteAnimations::reset() {
  for (Ref<Array>* list : {&notes, &sustains, &sustainEnds, &receptors, &receptorsPress, &receptorsConfirm,
                           &singAnimations, &splashes, &pixelFrames})
    *list = runtime::makeArray();
}

void NoteAnimations::addNewKey(const std::string& note, const std::string& sustain,
                               const std::string& sustainEnd, const std::string& receptor,
                               const std::string& receptorPress, const std::string& receptorConfirm,
                               const std::string& sing, const std::string& splash) {
  // A script may have put null in place of a list; it gets a new one.
  for (Ref<Array>* list : {&notes, &sustains, &sustainEnds, &receptors, &receptorsPress, &receptorsConfirm,
                           &singAnimations, &splashes, &pixelFrames})
    if (!*list) *list = runtime::makeArray();
  // Each list gets exactly one entry per call; leaving one out would shift its later entries
  // against the others.
  notes->push(Dynamic(note));
  sustains->push(Dynamic(sustain));
  sustainEnds->push(Dynamic(sustainEnd));
  receptors->push(Dynamic(receptor));
  receptorsPress->push(Dynamic(receptorPress));
  receptorsConfirm->push(Dynamic(receptorConfirm));
  singAnimations->push(Dynamic(sing));
  splashes->push(Dynamic(splash));
  // Must follow the push to `singAnimations`, whose new length less one is this key's index: 0 for
  // the first key, 3 for the fourth.
  pixelFrames->push(Dynamic(singAnimations->get_length() - 1));
}

// Starts from a reset, so calling it again gives four keys and not eight. The order of the calls
// fixes the indices: left 0, down 1, up 2, right 3.
void NoteAnimations::resetToDefault() {
  reset();
  addNewKey("purple", "purple hold piece", "pruple end hold", "arrowLEFT", "left press", "left confirm",
            "singLEFT", "note splash purple");
  addNewKey("blue", "blue hold piece", "blue hold end", "arrowDOWN", "down press", "down confirm", "singDOWN",
            "note splash blue");
  addNewKey("green", "green hold piece", "green hold end", "arrowUP", "up press", "up confirm", "singUP",
            "note splash green");
  addNewKey("red", "red hold piece", "red hold end", "arrowRIGHT", "right press", "right confirm",
            "singRIGHT", "note splash red");
}

RUNTIME_REGISTER() {
  using N = NoteAnimations;
  runtime::ClassBuilder<N>("tempra.data.NoteAnimations")
      .constructor<>()
      .staticField("notes", &N::notes)
      .staticField("sustains", &N::sustains)
      .staticField("sustainEnds", &N::sustainEnds)
      .staticField("receptors", &N::receptors)
      .staticField("receptorsPress", &N::receptorsPress)
      .staticField("receptorsConfirm", &N::receptorsConfirm)
      .staticField("singAnimations", &N::singAnimations)
      .staticField("splashes", &N::splashes)
      .staticField("pixelFrames", &N::pixelFrames)
      .staticMethod("reset", &N::reset)
      .staticMethod("addNewKey", &N::addNewKey)
      .staticMethod("resetToDefault", &N::resetToDefault);
}

}  // namespace tempra::data
