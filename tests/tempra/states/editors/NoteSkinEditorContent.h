/*
 * Runs the editor as a live state inside the test game and lets tests drive and inspect it from
 * outside. SetUp copies the static skin, key-count and mod data that tests change, and TearDown
 * writes it back once the base class has finished. A test calls open() first, since the accessors
 * reach the screen through editor(), which casts whatever state is running at that moment. The
 * pointer, key and save helpers run frames themselves, so their results can be read as soon as
 * they return.
 */
#pragma once
// The screen fixture of the note-skin editor: the built pictures (note,
// splash and stage atlases), the fonts, the bundled skins and the looping
// track under the content root, the editor started on a skin, and the
// pointer, keys, dialogs and skin record it is driven and read through.

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Stage.h"
#include "platform/files/ScriptedPresenter.h"
#include "platform/input/MouseEvent.h"
#include "runtime/Anon.h"
#include "runtime/Reflect.h"
#include "support/LinkTree.h"
#include "tempra/Paths.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/NoteSplash.h"
#include "tempra/objects/NoteSustainCover.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/NoteSkinEditor.h"
#include "tempra/support/ScreenGame.h"

namespace game_test {

class NoteSkinEditorContent : public ScreenGameTest {
 protected:
  using Editor = tempra::states::editors::NoteSkinEditor;

  void SetUp() override {
    ScreenGameTest::SetUp();
    savedName_ = Editor::name;
    savedMode_ = Editor::currentMode;
    savedSkins_[0] = tempra::objects::Note::handler;
    savedSkins_[1] = tempra::objects::StrumNote::handler;
    savedSkins_[2] = tempra::objects::NoteSplash::handler;
    savedSkins_[3] = tempra::objects::NoteSustainCover::handler;
    // One count stands for four classes: Note::keys is read here and TearDown writes it to Note,
    // StrumNote, NoteSplash and NoteSustainCover alike, so the four are taken to be equal when a
    // test starts.
    savedKeys_ = tempra::objects::Note::keys;
    savedArrowSkins_ = tempra::data::NoteSkinHelper::arrowSkins;
    savedCharting_ = tempra::states::PlayState::chartingMode;
    savedGlobalMods_ = tempra::Paths::globalMods;
    addEditorContent();
  }
  void TearDown() override {
    // Requests a test left unanswered are cancelled while the game is still there, and one frame
    // is run so the cancellation can be handled before teardown goes on.
    dialogs->cancelAll();
    if (game) frame();
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
    tempra::Paths::currentModDirectory.clear();
    // The base TearDown runs before the statics are written back, so whatever it changes in them
    // is overwritten by the saved values.
    ScreenGameTest::TearDown();
    Editor::name = savedName_;
    Editor::currentMode = savedMode_;
    tempra::objects::Note::handler = savedSkins_[0];
    tempra::objects::StrumNote::handler = savedSkins_[1];
    tempra::objects::NoteSplash::handler = savedSkins_[2];
    tempra::objects::NoteSustainCover::handler = savedSkins_[3];
    tempra::objects::Note::keys = tempra::objects::StrumNote::keys = tempra::objects::NoteSplash::keys =
        tempra::objects::NoteSustainCover::keys = savedKeys_;
    tempra::data::NoteSkinHelper::arrowSkins = savedArrowSkins_;
    tempra::states::PlayState::chartingMode = savedCharting_;
    tempra::Paths::globalMods = savedGlobalMods_;
  }

  void addEditorContent() {
    const std::filesystem::path built = std::filesystem::path(ZINDLE_BUILD_DIR);
    // The parent folder is made first because the picture and skin links are placed inside it.
    std::filesystem::create_directories(root + "/assets/shared");
    testsupport::linkTree(built / "assets/shared/images", root + "/assets/shared/images");
    testsupport::linkTree(built / "assets/shared/noteskins", root + "/assets/shared/noteskins");
    testsupport::linkTree(built / "assets/fonts", root + "/assets/fonts");
    writeOgg("assets/shared/music/offsetSong.ogg");
    // saved() answers the save dialog with this folder.
    mkdir("picked");
  }

  // The editor made as the hub or the gameplay makes it, and running.
  Editor* open(const std::optional<std::string>& skin = std::string("default"),
               tempra::data::NoteSkinHelper* loaded = nullptr) {
    // With the entry transition left on, the single frame run below would leave the editor still
    // behind it.
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    // The maker lambda can outlive this call's arguments, so it holds the skin name by value and
    // the helper through a counted reference. A null `loaded` gives an empty reference, and
    // kept.get() passes null on to the editor.
    runtime::Ref<tempra::data::NoteSkinHelper> kept(loaded);
    start(flixel::FlxGame::InitialState::fromMaker(
        [skin, kept] { return runtime::Ref<flixel::FlxState>(runtime::make<Editor>(skin, kept.get())); }));
    frame();
    return editor();
  }
  // Null when another state, or none, is running. The helpers below dereference the result
  // unchecked, so a test asserts on open() before using them.
  Editor* editor() const { return dynamic_cast<Editor*>(state()); }

  // Gives null when the member is not a PlayField. The row must not be negative: the conversion to
  // size_t would turn -1 into a huge index.
  static tempra::objects::PlayField* field(flixel::group::FlxTypedGroup* group, int row) {
    return dynamic_cast<tempra::objects::PlayField*>(group->members.at(size_t(row)).get());
  }
  tempra::objects::StrumNote* live(int row, int lane) const {
    return field(editor()->playFields.get(), row)->receptor(lane);
  }
  tempra::objects::StrumNote* ghost(int row, int lane) const {
    return field(editor()->ghostFields.get(), row)->receptor(lane);
  }
  tempra::objects::NoteSplash* splash(int i) const {
    return dynamic_cast<tempra::objects::NoteSplash*>(editor()->noteSplashes->members.at(size_t(i)).get());
  }
  static std::string playing(flixel::FlxSprite* sprite);

  // The stepper of the panels with this name, and a value given to it as
  // the user gives it.
  flixel::addons::ui::FlxUINumericStepper* stepper(const std::string& name) {
    // Stays null when neither the three known steppers nor the tab search has the name; step()
    // turns that into a test failure.
    flixel::addons::ui::FlxUINumericStepper* found = nullptr;
    Editor* e = editor();
    for (flixel::addons::ui::FlxUINumericStepper* s :
         {e->keysStepper.get(), e->pixelFrameWidth.get(), e->pixelFrameHeight.get()})
      if (s->name == name) found = s;
    if (found) return found;
    // The lane count has no member of its own: find it by name in the tab.
    std::function<void(flixel::FlxBasic*)> search = [&](flixel::FlxBasic* b) {
      // A stepper is itself built from child sprites, so the search stops at one whether or not
      // its name fits. When several share the name, the last one visited wins.
      if (auto* s = dynamic_cast<flixel::addons::ui::FlxUINumericStepper*>(b)) {
        if (s->name == name) found = s;
        return;
      }
      // An empty slot in a group fails both casts and is passed over.
      if (auto* g = dynamic_cast<flixel::group::FlxTypedSpriteGroup*>(b))
        for (const auto& m : g->get_members()) search(m.get());
    };
    search(static_cast<flixel::FlxBasic*>(e->UI_box.get()));
    return found;
  }
  void step(const std::string& name, double value) {
    flixel::addons::ui::FlxUINumericStepper* s = stepper(name);
    ASSERT_NE(s, nullptr) << name;
    // The value is set before the event goes out, so a handler that reads the stepper instead of
    // the event data sees the same number.
    s->set_value(value);
    editor()->getEvent(flixel::addons::ui::FlxUINumericStepper::CHANGE_EVENT, runtime::Dynamic(s),
                       runtime::Dynamic(value), nullptr);
  }
  // A skin of `lanes` lanes whose every table has that many entries.
  static std::string skinOfLanes(int lanes) {
    std::string notes, receptors, splashes;
    // The separator is empty for lane 0 and a comma afterwards, which keeps the JSON free of a
    // trailing comma; zero lanes give three empty arrays.
    for (int i = 0; i < lanes; ++i) {
      const std::string sep = i ? "," : "";
      notes += sep + R"([{"anim":"purpleScroll","xmlName":"purple","offsets":[0,0]},)"
                     R"({"anim":"purplehold","xmlName":"purple hold piece","offsets":[0,0]},)"
                     R"({"anim":"purpleholdend","xmlName":"pruple end hold","offsets":[0,0]}])";
      receptors += sep + R"([{"anim":"static","xmlName":"arrowLEFT","offsets":[0,0],"color":""},)"
                         R"({"anim":"pressed","xmlName":"left press","offsets":[0,0],"color":""},)"
                         R"({"anim":"confirm","xmlName":"left confirm","offsets":[0,0],"color":""}])";
      // A splash lane is one object, where the other tables hold an array of three per lane. The
      // lane index becomes the x offset, so three lanes give [0,2], [1,2] and [2,2] and can be
      // told apart.
      splashes +=
          sep + R"({"anim":"note0","xmlName":"note splash purple","offsets":[)" + std::to_string(i) + ",2]}";
    }
    return R"({"noteAnimations":[)" + notes + R"(],"receptorAnimations":[)" + receptors +
           R"(],"noteSplashAnimations":[)" + splashes + "]}";
  }

  // The skin record's value at a path of keys and indices, such as
  // {"receptorAnimations", 0, 1, "offsets"}.
  runtime::Dynamic at(std::initializer_list<runtime::Dynamic> path) const {
    runtime::Dynamic v = editor()->handler->data;
    // A string step reads a field and another step indexes an array. On a skinOfLanes record,
    // {"receptorAnimations", 0, 1, "offsets"} goes to lane 0, then its second entry, "pressed",
    // then that entry's offsets. An index applied to something that is no array ends the walk with
    // an empty value.
    for (const runtime::Dynamic& step : path) {
      if (step.isString())
        v = runtime::Reflect::field(v, runtime::Symbol(step.toString()));
      else if (runtime::Array* a = v.asArray())
        v = a->get(step.asInt());
      else
        return runtime::Dynamic();
    }
    return v;
  }

  // The pointer moved over a game point, and the left button clicked there
  // when `press`.
  void pointAt(double x, double y, bool press = false) {
    platform::app::Stage::current().setMousePosition(x, y);
    platform::input::MouseEvent e;
    e.stageX = x;
    e.stageY = y;
    // A frame lies between down and up, so the game updates once with the button held and once
    // after its release. Without `press` the same two frames run.
    if (press) platform::app::Stage::current().mouseDown.dispatch(e);
    frame();
    if (press) platform::app::Stage::current().mouseUp.dispatch(e);
    frame();
  }
  // The object's own coordinates are used as the stage point, with no camera scroll or zoom
  // applied: x 100 and width 50 click at 125.
  void clickOn(const flixel::FlxObject& o) { pointAt(o.x + o.width / 2, o.y + o.height / 2, true); }

  // Keys held for one frame and let go in the next.
  void press(std::initializer_list<int> codes) {
    for (int key : codes) keyDown(key);
    frame();
    for (int key : codes) keyUp(key);
    frame();
  }
  // Saves through the scripted dialog; the text written.
  std::string saved(const std::string& fileName = "out.json") {
    // saveSkin() raises the request that choose() answers, so the order matters; the frame lets
    // the save finish before the file is read.
    editor()->saveSkin();
    dialogs->choose(root + "/picked", fileName);
    frame();
    return readAll(root + "/picked/" + fileName);
  }
  static std::string readAll(const std::filesystem::path& p) {
    // A file that cannot be opened reads as an empty string. Binary mode keeps the bytes as
    // written, so texts can be compared exactly.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  testsupport::ScriptedDialogs dialogs;

 private:
  std::optional<std::string> savedName_;
  tempra::states::editors::MODE savedMode_ = tempra::states::editors::MODE::STRUMS;
  // The order is Note, StrumNote, NoteSplash, NoteSustainCover, and SetUp and TearDown must agree
  // on it. The references keep the old skins alive while tests replace the handlers.
  runtime::Ref<tempra::data::NoteSkinHelper> savedSkins_[4];
  int32_t savedKeys_ = 4;
  runtime::Ref<runtime::Array> savedArrowSkins_;
  bool savedCharting_ = false;
  std::vector<std::string> savedGlobalMods_;
};

// A null sprite, a missing controller, no current animation and an unnamed one all give an empty
// string, so a comparison fails instead of crashing.
inline std::string NoteSkinEditorContent::playing(flixel::FlxSprite* sprite) {
  auto* current = sprite && sprite->animation ? sprite->animation->get_curAnim() : nullptr;
  return current && current->name ? *current->name : std::string();
}

}  // namespace game_test
