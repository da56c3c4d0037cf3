// The note-skin editor's three tabs, what their widgets write into the
// skin record, and the lists they show: the skins found on disk and the
// animations of what is selected.

#include <algorithm>
#include <cmath>
#include <set>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "extensions/FlxUIInputTextEx.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "runtime/Anon.h"
#include "runtime/Json.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/states/editors/NoteSkinEditor.h"
#include "tempra/states/substates/Prompt.h"

namespace tempra::states::editors {

using data::NoteSkinHelper;
using flixel::FlxG;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIDropDownMenu;
using flixel::addons::ui::FlxUIInputText;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::text::FlxText;
using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

const char* const kReloadQuestion =
    "Is your noteskin a pixel noteskin? Make sure to check the box if so\nDid you type the texture name "
    "incorrectly?\n\nCheck all of these, and click the button to load textures!";
const char* const kMissingName = "that doesnt Fucking Exist dude";

void trace(const std::string& line) { runtime::Trace::trace(Dynamic(line)); }

Ref<FlxUIInputText> field(double x, double y, double width, const std::string& value = {}) {
  return runtime::make<extensions::FlxUIInputTextEx>(x, y, width, value, 8);
}

// A field width of 0 lets the text size itself to its content, so captions are never wrapped.
Ref<FlxText> caption(double x, double y, const std::string& value) {
  return runtime::make<FlxText>(x, y, 0, value);
}

// A missing value shows as the word null, which keeps it distinct from a name that is present but
// empty.
std::string textOf(const Dynamic& value) { return value.isNull() ? std::string("null") : value.toString(); }

// A copy that shares no list or record with the original, so a lane added
// from another never moves with it.
Dynamic copyOf(const Dynamic& value, int depth = 0) {
  // Past the depth limit the value is handed back as it is, which bounds the recursion; anything
  // nested that deeply is still shared with the original.
  if (depth >= runtime::json::kMaxDepth) return value;
  if (Array* a = value.asArray()) {
    auto copy = runtime::makeArray();
    for (const Dynamic& item : a->items) copy->items.push_back(copyOf(item, depth + 1));
    return Dynamic(copy);
  }
  if (runtime::Anon* o = value.asAnon()) {
    auto copy = runtime::makeAnon();
    for (const auto& [key, item] : o->fields()) copy->set(key, copyOf(item, depth + 1));
    return Dynamic(copy);
  }
  return value;
}

// A null colour leaves the key out of the entry altogether rather than storing an empty one.
// Splash entries are made that way, receptor entries always carry a colour.
Dynamic newEntry(const std::string& anim, const std::string& xmlName, const std::string* color) {
  auto e = runtime::makeAnon({{Symbol("offsets"), Dynamic(runtime::makeArray({Dynamic(0), Dynamic(0)}))},
                              {Symbol("anim"), Dynamic(anim)}});
  if (color) e->set(Symbol("color"), Dynamic(*color));
  e->set(Symbol("xmlName"), Dynamic(xmlName));
  return Dynamic(e);
}

// Turns a drop-down id back into a list index, with -1 for anything that is not wholly a number:
// "3" gives 3, "3a" stops after one of its two characters and gives -1, and an empty or oversized
// id throws inside and also gives -1. A negative number passes through, so callers must still
// check the range.
int32_t parseId(const std::string& id) {
  try {
    size_t used = 0;
    const int value = std::stoi(id, &used);
    return used == id.size() ? value : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

void NoteSkinEditor::setText(FlxUIInputText* input, const std::string& value) {
  if (input) input->set_text(value);
}

// Wraps an editor call for a widget to hold. The editor owns its widgets, so a strong reference
// here would form a cycle; the weak one lets the editor go, after which the callback does nothing.
// While the call runs, the locked reference keeps the editor alive.
template <class F>
static Ref<runtime::Function> action(NoteSkinEditor* editor, F fn) {
  runtime::WeakRef<NoteSkinEditor> self(editor);
  return runtime::makeFunction([self, fn](runtime::Args args) {
    if (Ref<NoteSkinEditor> live = self.lock()) fn(live.get(), args);
    return Dynamic();
  });
}

// Builds the first tab. The five texture fields start empty and get their text from
// reloadUIElements, and what is typed in them reaches the record only through reloadTextures.
void NoteSkinEditor::addTexturesUI() {
  auto group = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_box));
  group->name = "Textures & Settings";
  group->set_camera(hud.get());

  globalInput = field(15, 30, 150);
  playerInput = field(15, 60, 150);
  opponentInput = field(15, 90, 150);
  extraInput = field(15, 120, 150);
  splashesInput = field(15, 150, 150);
  auto reload = runtime::make<flixel::ui::FlxButton>(
      globalInput->x + 110, 65, std::string("Reload Textures"),
      action(this, [](NoteSkinEditor* e, runtime::Args) { e->reloadTextures(); }));
  reload->set_width(reload->get_width() + 50);
  // Centres the widened button over the tab's first 150 pixels, so the width must be final before
  // this runs. With the usual 80-pixel button, widened to 130, x becomes 10.
  reload->set_x((150 - reload->get_width()) / 2);
  reload->set_y(180);

  auto check = [this](double y, const char* label, const char* key) {
    auto box = runtime::make<FlxUICheckBox>(180, y, std::string(label), 50);
    // The box holds this callback, so it refers to itself weakly to avoid keeping itself alive.
    // The handler is looked up at click time, not captured, so after another skin is loaded the
    // tick goes into the new record.
    box->callback = action(
        this, [key, box = runtime::WeakRef<FlxUICheckBox>(box.get())](NoteSkinEditor* e, runtime::Args) {
          if (Ref<FlxUICheckBox> b = box.lock())
            runtime::Reflect::setField(e->handler->data, Symbol(key), Dynamic(b->checked));
        });
    return box;
  };
  hasQuantsCheck = check(27.5, "HAS quants?", "hasQuants");
  isQuantsCheck = check(57.5, "IS quants?", "isQuants");

  auto lanesStepper = runtime::make<FlxUINumericStepper>(180, 127.5, 1, lanes, 1, 3, 0);
  // The name is how getEvent tells the steppers apart, so it must match the text compared there.
  // The lane stepper has no member of its own; the tab group keeps it.
  lanesStepper->name = "lanes";
  keysStepper = runtime::make<FlxUINumericStepper>(180, 157.5, 1, keys, 4, 8, 0);
  keysStepper->name = "keys";

  const double right = hasQuantsCheck->x + hasQuantsCheck->get_width() + 10;
  // The ids in the list are positions, so the row with id 2 stands for the third name in skinList.
  // The blank row is a placeholder until reloadDropdown fills the list.
  skinDropDown = runtime::make<extensions::FlxUIDropDownMenuEx>(
      right, 90, FlxUIDropDownMenu::makeStrIdLabelArray({std::string()}, true),
      action(this, [](NoteSkinEditor* e, runtime::Args args) {
        e->chooseSkin(args.size() > 0 ? args[0].toString() : std::string());
      }));
  nameInput = field(right, 30, 100, name.value_or(""));
  auto save = runtime::make<flixel::ui::FlxButton>(
      nameInput->x, nameInput->y + 30, std::string("Save Skin"),
      action(this, [](NoteSkinEditor* e, runtime::Args) { e->saveSkin(); }));

  for (const auto& [widget, text] : std::vector<std::pair<flixel::FlxSprite*, const char*>>{
           {globalInput.get(), "Global texture name:"},
           {playerInput.get(), "Player texture name:"},
           {opponentInput.get(), "Opponent texture name:"},
           {extraInput.get(), "Extra texture name:"},
           {splashesInput.get(), "NoteSplash texture name:"},
           {lanesStepper.get(), "Lane count"},
           {keysStepper.get(), "Key count"},
           {nameInput.get(), "Skin name:"}})
    group->add(caption(widget->x, widget->y - 13, text).get());
  // Widgets go in after the captions and the drop-down goes last, because later members draw on
  // top and its open list has to cover its neighbours.
  for (flixel::FlxSprite* widget : std::initializer_list<flixel::FlxSprite*>{
           globalInput.get(), playerInput.get(), opponentInput.get(), extraInput.get(), splashesInput.get(),
           reload.get(), hasQuantsCheck.get(), isQuantsCheck.get(), lanesStepper.get(), keysStepper.get(),
           nameInput.get(), save.get(), skinDropDown.get()})
    group->add(widget);
  // A field listed here silences the hotkeys while it has the focus, so that typing a name does
  // not also steer the editor.
  for (const auto& input : {globalInput, playerInput, opponentInput, extraInput, splashesInput, nameInput})
    blockPressWhileTypingOn.push_back(input);
  UI_box->addGroup(group.get());
  // The list is filled now: with nothing listed there would be no skin to
  // choose until one was chosen.
  reloadDropdown();
  trace("added texture / settings ui");
}

void NoteSkinEditor::addAnimationsUI() {
  auto group = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_box));
  group->name = "Animations";
  animationInputText = field(15, 85, 80);
  animationNameInputText = field(15, 120, 150);
  animationColorInputText = field(15, 160, 250);
  // Placed at 85 - 55 = 30, above the name field, yet added to the group last so that its open
  // list draws over the fields beneath it. Its ids are positions in the list
  // reloadAnimationDropDown builds.
  animationDropDown = runtime::make<extensions::FlxUIDropDownMenuEx>(
      15, animationInputText->y - 55, FlxUIDropDownMenu::makeStrIdLabelArray({std::string()}, true),
      action(this, [](NoteSkinEditor* e, runtime::Args args) {
        e->chooseAnimation(args.size() > 0 ? args[0].toString() : std::string());
      }));
  auto addButton = runtime::make<flixel::ui::FlxButton>(
      70, animationColorInputText->y + 30, std::string("Add/Update"),
      action(this, [](NoteSkinEditor* e, runtime::Args) { e->addOrUpdateAnimation(); }));
  auto removeButton = runtime::make<flixel::ui::FlxButton>(
      180, animationColorInputText->y + 30, std::string("Remove"),
      action(this, [](NoteSkinEditor* e, runtime::Args) { e->removeAnimation(); }));

  group->add(caption(animationInputText->x, animationInputText->y - 18, "Animation name:").get());
  group->add(
      caption(animationNameInputText->x, animationNameInputText->y - 18, "Animation on .XML/.TXT file:")
          .get());
  group->add(
      caption(animationColorInputText->x, animationColorInputText->y - 18, "Color (REQUIRED FOR NOTES):")
          .get());
  group->add(animationInputText.get());
  group->add(animationNameInputText.get());
  group->add(animationColorInputText.get());
  group->add(addButton.get());
  group->add(removeButton.get());
  group->add(animationDropDown.get());
  UI_box->addGroup(group.get());
}

// Builds the third tab straight from the current record, so the handler must be installed before
// this is called. Later skins reach these widgets through reloadUIElements.
void NoteSkinEditor::addPixelUI() {
  auto group = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_box));
  group->name = "Pixel Settings";
  sustainInput = field(15, 30, 150, handler->text(Symbol("sustainSuffix")));
  auto check = [this](double y, const char* label, const char* key) {
    auto box = runtime::make<FlxUICheckBox>(175, y, std::string(label), 100);
    // The box takes the record's value before its callback is attached, so filling it in cannot
    // write back to the record.
    box->set_checked(handler->flag(Symbol(key)));
    box->callback = action(
        this, [key, box = runtime::WeakRef<FlxUICheckBox>(box.get())](NoteSkinEditor* e, runtime::Args) {
          if (Ref<FlxUICheckBox> b = box.lock())
            runtime::Reflect::setField(e->handler->data, Symbol(key), Dynamic(b->checked));
        });
    return box;
  };
  pixelCheck = check(30, "Pixel Notes?", "isPixel");
  // Index 0 of the pair is the width factor and index 1 the height factor, the same order getEvent
  // writes them in.
  Array* size = table("pixelSize");
  pixelFrameWidth =
      runtime::make<FlxUINumericStepper>(175, 70, 1, size ? size->get(0).asFloat() : 4, 1, 8, 0);
  pixelFrameWidth->name = "frame width";
  pixelFrameHeight =
      runtime::make<FlxUINumericStepper>(175, 100, 1, size ? size->get(1).asFloat() : 2, 1, 8, 0);
  pixelFrameHeight->name = "frame height";
  antialiasingCheck = check(140, "Anti-Aliasing?", "antialiasing");

  group->add(caption(sustainInput->x, sustainInput->y - 13, "Pixel Sustain Texture Suffix:").get());
  group->add(caption(pixelFrameWidth->x, pixelFrameWidth->y - 13, "Width division factor:").get());
  group->add(caption(pixelFrameHeight->x, pixelFrameHeight->y - 13, "Height division factor:").get());
  group->add(sustainInput.get());
  group->add(pixelCheck.get());
  group->add(pixelFrameWidth.get());
  group->add(pixelFrameHeight.get());
  group->add(antialiasingCheck.get());
  blockPressWhileTypingOn.push_back(sustainInput);
  UI_box->addGroup(group.get());
}

// Receives the changes of text fields and steppers; tick boxes, buttons and drop-downs use
// callbacks of their own instead.
void NoteSkinEditor::getEvent(const std::string& event, const Dynamic& sender, const Dynamic&, Ref<Array>) {
  runtime::Object* from = sender.asObject();
  if (event == FlxUIInputText::CHANGE_EVENT) {
    // The suffix field writes through like every other widget.
    if (from && from == sustainInput.get())
      runtime::Reflect::setField(handler->data, Symbol("sustainSuffix"), Dynamic(sustainInput->text));
    // Other text fields have no effect while being typed in: the texture names wait for Reload
    // Textures, the animation fields for Add/Update, and the skin name is read when saving.
    return;
  }
  // A null sender casts to null as well, so the next line covers a missing sender along with one
  // that is not a stepper.
  auto* stepper = dynamic_cast<FlxUINumericStepper*>(from);
  if (event != FlxUINumericStepper::CHANGE_EVENT || !stepper) return;
  if (FlxG::log) FlxG::log->add(Dynamic(stepper->name));
  const int32_t value = runtime::num::checkedInt(stepper->value);
  if (stepper->name == "frame height" || stepper->name == "frame width") {
    Array* size = table("pixelSize");
    // A skin without the pair gets a full one first, so that setting one half never leaves the
    // other undefined. With width set to 6 the new pair ends as 6 and 5; with height set to 3 it
    // ends as 4 and 3.
    if (!size) {
      runtime::Reflect::setField(handler->data, Symbol("pixelSize"),
                                 Dynamic(runtime::makeArray({Dynamic(4), Dynamic(5)})));
      size = table("pixelSize");
    }
    size->set(stepper->name == "frame width" ? 0 : 1, Dynamic(value));
  } else if (stepper->name == "keys") {
    // The tables must have their new length before the play fields are rebuilt, because the
    // rebuilt receptors need an entry for each lane.
    resizeLanes(value);
    regenPlayfields();
    // More or fewer lanes or groups change what the view must hold.
    homeView();
  } else if (stepper->name == "lanes") {
    // The number of play field groups belongs to the preview only. It is not written to the skin
    // record, so no table is resized.
    lanes = value;
    regenPlayfields();
    homeView();
  }
}

void NoteSkinEditor::resizeLanes(int32_t count) {
  // Clamped at zero because the count is cast to an unsigned size below, where a negative number
  // would turn into an enormous one.
  keys = std::max(count, 0);
  // Every per-lane table grows and shrinks with the key count, so a saved
  // skin reopens with the lanes it was saved with; each new lane is its
  // own copy, so nudging it moves nothing else.
  struct Table {
    const char* key;
    // Null marks the table whose new lanes come from the shared receptor fallback instead of from
    // lanes already in the skin.
    Ref<Array> fallback;
  };
  const Table tables[] = {{"receptorAnimations", nullptr},
                          {"noteAnimations", NoteSkinHelper::defaultNoteAnimations},
                          {"noteSplashAnimations", NoteSkinHelper::defaultNoteSplashAnimations}};
  for (const Table& t : tables) {
    Array* lanesTable = table(t.key);
    // A table the skin does not have is not created here; it stays missing.
    if (!lanesTable) continue;
    // Taken before the loop adds anything, so new lanes repeat the original ones in turn. Growing
    // from 4 lanes to 6, lane 4 copies lane 0 and lane 5 copies lane 1. An empty table has nothing
    // to repeat and cycles through the first four default lanes instead.
    const size_t old = lanesTable->items.size();
    while (lanesTable->items.size() < size_t(keys)) {
      const size_t i = lanesTable->items.size();
      Dynamic source;
      if (!t.fallback)
        source = Dynamic(NoteSkinHelper::fallbackReceptorAnims);
      else if (old > 0)
        source = lanesTable->items[i % old];
      else
        source = t.fallback->get(int32_t(i % 4));
      lanesTable->items.push_back(copyOf(source));
    }
    // Lanes are dropped from the end, together with their edits; raising the count again makes
    // fresh copies and does not bring them back.
    if (lanesTable->items.size() > size_t(keys)) lanesTable->items.resize(size_t(keys));
  }
  // Added slots are null until the loop below fills them. Points that exist are kept as they are,
  // so only new lanes read their offsets from the table.
  script_SPLASHOffsets.resize(size_t(keys));
  for (int32_t i = 0; i < keys; ++i) {
    if (script_SPLASHOffsets[size_t(i)]) continue;
    const NoteSkinHelper::Entry e =
        NoteSkinHelper::entry(Dynamic(Ref<runtime::Anon>(entryAt(table("noteSplashAnimations"), i))));
    script_SPLASHOffsets[size_t(i)] = flixel::math::FlxBasePoint::get(e.offsetX, e.offsetY).ref();
  }
  // Notes and splashes count their lanes from the installed skin.
  NoteSkinHelper::setNoteHelpers(handler.get(), keys);
}

// Asks before applying the typed texture names. The info text is hidden while the prompt is open,
// so both answers have to show it again; cancelling leaves the record and preview untouched and
// the typed text still in its fields.
void NoteSkinEditor::reloadTextures() {
  if (infoText) infoText->set_visible(false);
  auto accept = action(this, [](NoteSkinEditor* e, runtime::Args) {
    if (e->infoText) e->infoText->set_visible(true);
    const std::pair<const char*, FlxUIInputText*> fields[] = {{"globalSkin", e->globalInput.get()},
                                                              {"playerSkin", e->playerInput.get()},
                                                              {"opponentSkin", e->opponentInput.get()},
                                                              {"extraSkin", e->extraInput.get()},
                                                              {"noteSplashSkin", e->splashesInput.get()}};
    // All five names are stored before anything is rebuilt, so the play fields, splashes and notes
    // are made from one consistent set of textures.
    for (const auto& [key, input] : fields)
      if (input) runtime::Reflect::setField(e->handler->data, Symbol(key), Dynamic(input->text));
    e->regenPlayfields(true);
    e->regenSplashes();
    e->regenNotes();
  });
  auto cancel = action(this, [](NoteSkinEditor* e, runtime::Args) {
    if (e->infoText) e->infoText->set_visible(true);
  });
  openSubState(runtime::make<substates::Prompt>(std::string(kReloadQuestion), 0, accept, cancel, false,
                                                std::nullopt, std::nullopt, 10)
                   .get());
}

void NoteSkinEditor::chooseSkin(const std::string& id) {
  const int32_t i = parseId(id);
  // An id that is not a number or lies outside the list falls back to the default skin.
  const std::string skin =
      i >= 0 && size_t(i) < skinList.size() ? skinList[size_t(i)] : std::string("default");
  // A file that fails to load leaves the skin being edited as it is.
  flixel::addons::ui::FlxUI::guard("Note skin \"" + skin + "\"", [&] {
    // Loading is the step that may fail, so it comes before the editor's state is touched. Only
    // then is the skin installed, the preview rebuilt, and the mode set to STRUMS whatever it was
    // before.
    Ref<NoteSkinHelper> loaded = helperLoading(skin);
    setupHelper(skin, loaded.get());
    regenEverything();
    setMode(MODE::STRUMS);
    trace("set skin to " + name.value_or("null"));
  });
}

void NoteSkinEditor::chooseAnimation(const std::string& id) {
  // An unreadable id becomes -1, for which no entry is found, and the fields then show the
  // placeholder word. NOTES mode looks up no entry either, so it always shows the placeholder.
  selectedAnimation = parseId(id);
  runtime::Anon* entry = nullptr;
  if (currentMode == MODE::STRUMS)
    entry = entryAt(laneEntries("receptorAnimations", selectedLane()), selectedAnimation);
  else if (currentMode == MODE::SPLASHES)
    entry = entryAt(table("noteSplashAnimations"), selectedAnimation);
  setText(animationInputText.get(), entry ? textOf(entry->get(Symbol("anim"))) : std::string("fuck"));
  setText(animationNameInputText.get(), entry ? textOf(entry->get(Symbol("xmlName"))) : std::string("fuck"));
  // A receptor entry's own colour, so the next Add/Update keeps it.
  const bool receptor = entry && currentMode == MODE::STRUMS;
  // Only receptor entries have their colour read. One without a colour gives an empty field, while
  // in the other modes the field holds the placeholder, which the splash branch of
  // addOrUpdateAnimation never stores.
  const Dynamic color = receptor ? entry->get(Symbol("color")) : Dynamic();
  setText(animationColorInputText.get(),
          receptor ? (color.isNull() ? std::string() : color.toString()) : "fuck");
}

void NoteSkinEditor::addOrUpdateAnimation() {
  const std::string typed = animationInputText ? animationInputText->text : std::string();
  const std::string xmlName = animationNameInputText ? animationNameInputText->text : std::string();
  const std::string color = animationColorInputText ? animationColorInputText->text : std::string();
  std::string label = "Added";
  if (currentMode == MODE::STRUMS) {
    const int32_t lane = selectedLane();
    Array* entries = laneEntries("receptorAnimations", lane);
    // With no receptor selected the lane is -1, which as an unsigned size is larger than any list,
    // so this check also covers that case.
    if (!entries || size_t(lane) >= receptorAnimArray.size()) return;
    std::vector<std::string>& names = receptorAnimArray[size_t(lane)];
    if (std::find(names.begin(), names.end(), typed) != names.end()) {
      label = "Changed";
      if (runtime::Anon* entry = entryAt(entries, selectedAnimation)) {
        entry->set(Symbol("xmlName"), Dynamic(xmlName));
        entry->set(Symbol("color"), Dynamic(color));
      }
    } else {
      // The entry and its name are appended together. An index from the drop-down is used on both
      // lists, so one growing without the other would make later picks hit the wrong animation.
      entries->items.push_back(newEntry(typed, xmlName, &color));
      names.push_back(typed);
    }
    // The play fields are remade so that the receptors are built from the changed entries.
    regenPlayfields(true);
  } else if (currentMode == MODE::SPLASHES) {
    Array* entries = table("noteSplashAnimations");
    if (!entries) return;
    runtime::Anon* entry = entryAt(entries, selectedAnimation);
    // Without an entry to compare with, the name is a new one.
    if (!entry || textOf(entry->get(Symbol("anim"))).find(typed) == std::string::npos) {
      entries->items.push_back(newEntry(typed, xmlName, nullptr));
    } else {
      label = "Changed";
      entry->set(Symbol("xmlName"), Dynamic(xmlName));
    }
  }
  reloadAnimationDropDown();
  trace(label + " animation.");
}

void NoteSkinEditor::removeAnimation() {
  const std::string typed = animationInputText ? animationInputText->text : std::string();
  if (currentMode == MODE::STRUMS) {
    const int32_t lane = selectedLane();
    Array* entries = laneEntries("receptorAnimations", lane);
    if (entries && size_t(lane) < receptorAnimArray.size()) {
      std::vector<std::string>& names = receptorAnimArray[size_t(lane)];
      const bool known = std::find(names.begin(), names.end(), typed) != names.end();
      if (runtime::Anon* entry = entryAt(entries, selectedAnimation)) {
        // Found by identity, so the position belongs to this very record even if another entry has
        // the same name. The entry was just taken from this list, so the search cannot come up
        // empty.
        auto first = std::find_if(entries->items.begin(), entries->items.end(),
                                  [entry](const Dynamic& item) { return item.asAnon() == entry; });
        // Worked out before the erase, which invalidates the iterator and may free the entry;
        // neither is used afterwards.
        const size_t removed = size_t(first - entries->items.begin());
        entries->items.erase(first);
        // The names stay in step with the entries they name.
        if (removed < names.size()) names.erase(names.begin() + std::ptrdiff_t(removed));
      }
      if (!known) trace(kMissingName);
    }
  } else if (currentMode == MODE::SPLASHES) {
    Array* entries = table("noteSplashAnimations");
    // Both bounds are checked because erasing outside the list is undefined, and the selection may
    // be -1 or left over from a longer list.
    if (entries && selectedAnimation >= 0 && selectedAnimation < entries->get_length())
      entries->items.erase(entries->items.begin() + selectedAnimation);
    else
      trace(kMissingName);
  }
  reloadAnimationDropDown();
  resetStrumline();
  trace("Removed animation.");
}

// Carries the record into the widgets, the opposite way to their callbacks, after a skin has been
// installed. It does nothing until the tab panel exists, and each widget is checked on its own
// because the tabs are built one after another.
void NoteSkinEditor::reloadUIElements() {
  if (!UI_box) return;
  setText(globalInput.get(), handler->text(Symbol("globalSkin")));
  setText(playerInput.get(), handler->text(Symbol("playerSkin")));
  setText(opponentInput.get(), handler->text(Symbol("opponentSkin")));
  setText(extraInput.get(), handler->text(Symbol("extraSkin")));
  setText(splashesInput.get(), handler->text(Symbol("noteSplashSkin")));
  if (hasQuantsCheck) hasQuantsCheck->set_checked(handler->flag(Symbol("hasQuants")));
  if (isQuantsCheck) isQuantsCheck->set_checked(handler->flag(Symbol("isQuants")));
  if (keysStepper) keysStepper->set_value(keys);
  setText(nameInput.get(), name.value_or(""));
  reloadAnimationDropDown();
  resetStrumline();
  setText(sustainInput.get(), handler->text(Symbol("sustainSuffix")));
  if (pixelCheck) pixelCheck->set_checked(handler->flag(Symbol("isPixel")));
  Array* size = table("pixelSize");
  if (pixelFrameWidth) pixelFrameWidth->set_value(size ? size->get(0).asFloat() : 0);
  if (pixelFrameHeight) pixelFrameHeight->set_value(size ? size->get(1).asFloat() : 0);
  if (antialiasingCheck) antialiasingCheck->set_checked(handler->flag(Symbol("antialiasing")));
}

// Gathers the skins from all folders in order of precedence. A name found in several folders is
// listed once, at the place of its first find, and the list keeps that order instead of being
// sorted.
void NoteSkinEditor::reloadDropdown() {
  skinList.clear();
  std::set<std::string> seen;
  std::vector<std::string> folders = {"content/noteskins/"};
  if (!Paths::currentModDirectory.empty())
    folders.push_back("content/" + Paths::currentModDirectory + "/noteskins/");
  folders.push_back("assets/shared/noteskins/");
  for (const std::string& mod : Paths::getGlobalMods()) folders.push_back("content/" + mod + "/noteskins/");
  for (const std::string& folder : folders) {
    if (!ContentFiles::allowed(folder) || !ContentFiles::isDirectory(folder)) continue;
    for (const std::string& entry : ContentFiles::readDirectory(folder)) {
      // The length test keeps the subtraction from wrapping and skips a file called just ".json".
      // For "abc.json", 8 characters long, the comparison starts at 3 and the listed name is
      // "abc".
      if (entry.size() <= 5 || entry.compare(entry.size() - 5, 5, ".json") != 0) continue;
      if (ContentFiles::isDirectory(folder + entry)) continue;
      const std::string skin = entry.substr(0, entry.size() - 5);
      if (seen.insert(skin).second) skinList.push_back(skin);
    }
  }
  // The list is complete by now even without a drop-down to show it, and chooseSkin reads from the
  // list.
  if (!skinDropDown) return;
  // The rows take their ids from their positions, so skinList must not be reordered or trimmed
  // without filling the drop-down again.
  skinDropDown->setData(FlxUIDropDownMenu::makeStrIdLabelArray(skinList, true));
  skinDropDown->set_selectedLabel(name);
}

// Lists the animations of the current selection. A row's position becomes the index
// chooseAnimation looks up in the record, so rows must stay in the order of the entries.
void NoteSkinEditor::reloadAnimationDropDown() {
  std::vector<std::string> list;
  if (currentMode == MODE::STRUMS) {
    if (const std::vector<std::string>* anims = selectedAnims()) {
      list = *anims;
      for (const std::string& anim : list) trace(anim);
    } else if (!curSelectedNote) {
      // With no receptor selected the three standard receptor animations are listed so the menu is
      // not bare; choosing one finds no entry.
      list = {"static", "pressed", "confirm"};
    }
  } else if (currentMode == MODE::SPLASHES) {
    if (curSelected < 0) {
      list = {"note splash null"};
    } else if (Array* entries = table("noteSplashAnimations")) {
      for (const Dynamic& entry : entries->items) {
        runtime::Anon* record = entry.asAnon();
        // An item that is not a record still gets a row, because leaving it out would shift each
        // later row away from its entry.
        list.push_back(record ? textOf(record->get(Symbol("anim"))) : std::string("null"));
      }
    }
  }
  // The drop-down is always given at least one row. NOTES mode adds none above, so it ends up
  // here, as does a receptor whose list of names is empty.
  if (list.empty()) list = {"NO ANIMATIONS"};
  if (animationDropDown) animationDropDown->setData(FlxUIDropDownMenu::makeStrIdLabelArray(list, true));
}

}  // namespace tempra::states::editors
