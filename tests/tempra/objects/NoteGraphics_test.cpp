// How notes load their graphics and colours, what note types do to them,
// and the hooks a note-type script gets.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "runtime/Anon.h"
#include "runtime/Function.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/NoteFixture.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"

namespace {

using notes_test::NoteTest;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::data::NoteSkinHelper;
using tempra::data::scripts::Globals;
using tempra::data::scripts::TempraIris;
using tempra::objects::Note;
using tempra::states::PlayState;
using Strings = std::vector<std::string>;

// An HScript host whose variables the test sets: a variable holding a
// function is a hook; each run is recorded with its arguments and whether
// "super" was set, and may do what the test says.
class RecordingIris : public TempraIris {
  RUNTIME_OBJECT(RecordingIris)
 public:
  // What a hook does when it runs: the body, if there is one, gets the map of extra variables that
  // may hold "super", and the result goes back to the note.
  struct Hook {
    Dynamic result;
    std::function<void(runtime::StringMap*)> body;
  };
  // The function stored in the variables only marks the name as callable; executeFunc runs the
  // entry in hooks instead. Defining a name again replaces its hook but keeps the calls recorded
  // so far.
  void define(const std::string& name, Hook hook = {}) {
    variables[name] = Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(); }));
    hooks[name] = std::move(hook);
  }
  Dynamic executeFunc(const std::string& func, runtime::Array* args, const Dynamic& parent,
                      runtime::StringMap* extra) override {
    auto found = variables.find(func);
    // A missing variable, or one that holds no function, returns null and leaves no record, which
    // lets tests tell a skipped hook from one that ran.
    if (found == variables.end() || !found->second.asFunction()) return {};
    std::string call = func + "(";
    for (size_t i = 0; args && i < args->items.size(); ++i) {
      const Dynamic& a = args->items[i];
      // A note is written as the word "note", whatever its own text form, so a call reads for
      // example "update(note, 0.25) this".
      call += (i ? ", " : "") + (a.as<Note>() ? std::string("note") : a.toString());
    }
    call += ")";
    if (parent.as<Note>()) call += " this";
    if (extra && extra->exists(Dynamic("super"))) call += " super";
    calls.push_back(call);
    // The call is recorded before the body runs. Indexing makes an empty hook for a function put
    // straight into the variables, so that case returns null.
    Hook& hook = hooks[func];
    if (hook.body) hook.body(extra);
    return hook.result;
  }
  // True for any variable, even one holding a number; whether it can be called is a separate
  // question.
  bool exists(const std::string& name) override { return variables.count(name) != 0; }
  Dynamic get(const std::string& name) override {
    auto found = variables.find(name);
    return found == variables.end() ? Dynamic() : found->second;
  }

  std::map<std::string, Dynamic> variables;
  std::map<std::string, Hook> hooks;
  Strings calls;
};

class NoteLooks : public NoteTest {
 protected:
  // A sprite without frames, parent graphic or key gives an empty string, so a failed load shows
  // as a mismatch.
  static std::string graphicKey(const flixel::FlxSprite& sprite) {
    return sprite.frames && sprite.frames->parent ? sprite.frames->parent->key.value_or("") : std::string();
  }
  // A running song whose note-type map holds `script` under `type`.
  Ref<PlayState> songWith(const std::string& type, const Ref<tempra::data::scripts::TempraScript>& script) {
    song = runtime::make<PlayState>();
    song->notetypeScripts->set(Dynamic(type), Dynamic(script));
    // The instance is a raw pointer, so the fixture's member keeps the song alive for the rest of
    // the test. Calling this again replaces that song and its script map.
    PlayState::instance = song.get();
    return song;
  }
  static std::array<double, 3> hsb(const Note& n) {
    return {n.colorSwap->hue, n.colorSwap->saturation, n.colorSwap->brightness};
  }
  Ref<PlayState> song;
};

TEST_F(NoteLooks, AnEmptyTextureTakesTheFieldsSkinOrTheDefault) {
  writeNoteAtlas("OTHER");
  struct Case {
    Strings arrowSkins;
    int player;
    const char* image;
  };
  // Player 1 reads the second entry. If it is missing or empty the default "NOTE_assets" is used,
  // not the first entry: {"OTHER"} gives player 1 the default but player 0 "OTHER".
  const Case cases[] = {
      {{"NOTE_assets", "OTHER"}, 1, "OTHER"},
      {{"OTHER"}, 1, "NOTE_assets"},
      {{"OTHER", ""}, 1, "NOTE_assets"},
      {{"OTHER"}, 0, "OTHER"},
  };
  for (const Case& c : cases) {
    NoteSkinHelper::arrowSkins = runtime::makeArray();
    for (const auto& s : c.arrowSkins) NoteSkinHelper::arrowSkins->push(Dynamic(s));
    auto n = note(0, 0, nullptr, false, false, c.player);
    EXPECT_EQ(graphicKey(*n), std::string("assets/shared/images/") + c.image + ".png") << c.player;
    // The texture field keeps the empty request; the name that was found isn't written back to it.
    EXPECT_EQ(n->texture, std::optional<std::string>(""));
  }
}

TEST_F(NoteLooks, APrefixGoesBeforeTheLastPartOfTheFieldsTexture) {
  writeNoteAtlas("folder/name");
  writeNoteAtlas("folder/HURTname");
  NoteSkinHelper::arrowSkins = runtime::makeArray({Dynamic("folder/name")});
  // The plain name is loaded first, so the later change can only come from the prefix. It must
  // land after the slash: "HURTfolder/name" would point to a folder that was not written.
  auto n = note(0, 0);
  EXPECT_EQ(graphicKey(*n), "assets/shared/images/folder/name.png");
  n->reloadNote(std::string("HURT"));
  EXPECT_EQ(graphicKey(*n), "assets/shared/images/folder/HURTname.png");
  EXPECT_EQ(playing(*n), "purpleScroll") << "the animation plays on";
}

TEST_F(NoteLooks, AtlasNotesCarryEveryLanesAnimationsAtThirtyFrames) {
  auto n = note(0, 2);
  Strings names = n->animation->getNameList();
  // Sorted because the order of the list is no part of the test. Capitals sort before small
  // letters, hence "blueScroll" ahead of "bluehold".
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (Strings{"blueScroll", "bluehold", "blueholdend", "greenScroll", "greenhold", "greenholdend",
                     "purpleScroll", "purplehold", "purpleholdend", "redScroll", "redhold", "redholdend"}));
  for (const std::string& name : names) {
    auto* anim = n->animation->getByName(name);
    EXPECT_DOUBLE_EQ(anim->frameRate, 30) << name;
    EXPECT_TRUE(anim->looped) << name;
    EXPECT_EQ(anim->get_numFrames(), 1) << name << ": only the frames of the prefix and its first digit";
  }
  EXPECT_DOUBLE_EQ(n->scale->x, 0.7);
  EXPECT_DOUBLE_EQ(n->baseScaleX, 0.7);
}

TEST_F(NoteLooks, PixelNotesCutTheirGridAndHoldPiecesTheirOwnSheet) {
  writePixelSheets();
  install(R"({"isPixel": true, "antialiasing": false})");
  // The pixel loader cuts the image into a grid, so the field's texture has to be changed along
  // with the skin.
  NoteSkinHelper::arrowSkins = runtime::makeArray({Dynamic("NOTE_pixel")});
  auto chain = hold(0, 1, 2);
  const Note& tap = *chain[0];
  EXPECT_EQ(tap.frameWidth, 17);
  EXPECT_EQ(tap.frameHeight, 17);
  EXPECT_DOUBLE_EQ(tap.get_width(), 102) << "six times the cell";
  EXPECT_FALSE(tap.antialiasing);
  // Lane 1's note sits in the second row of a grid four cells wide: 1 + 4 = 5.
  EXPECT_EQ(tap.animation->getByName("blueScroll")->frames->get(0).asInt(), 5);
  EXPECT_FALSE(tap.animation->getByName("bluehold")) << "tap notes have no hold cells";

  const Note& middle = *chain[1];
  const Note& end = *chain[2];
  EXPECT_EQ(graphicKey(end), "assets/shared/images/NOTE_pixelENDS.png");
  EXPECT_EQ(end.frameWidth, 7);
  EXPECT_DOUBLE_EQ(end.originalHeightForCalcs, 6);
  // In the hold sheet the first row holds the pieces and the second the ends, so lane 1 uses cell
  // 1 for its piece and 1 + 4 = 5 for its end.
  EXPECT_EQ(end.animation->getByName("blueholdend")->frames->get(0).asInt(), 5);
  EXPECT_EQ(end.animation->getByName("bluehold")->frames->get(0).asInt(), 1);
  EXPECT_DOUBLE_EQ(end.get_width(), 42);
  EXPECT_DOUBLE_EQ(end.scale->y, 6);
  // Half a width on, half a width back, then the pixel skins' 30: centred
  // under the 102 px head.
  EXPECT_DOUBLE_EQ(end.offsetX, 30);
  // The end's centre is 30 + 42 / 2 = 51 px from the head's left edge, and so is the head's own,
  // 102 / 2.
  EXPECT_DOUBLE_EQ(end.x + end.get_width() / 2, tap.x + tap.get_width() / 2);
  // A piece that has another behind it is stretched to cover its step, here to about 9.37, while
  // the last piece keeps the plain scale of 6.
  EXPECT_DOUBLE_EQ(middle.scale->y, 6 * 1.3125 * 1.19 * 6 / 6);
  EXPECT_EQ(playing(middle), "bluehold");

  // A reload keeps the stretch; the grid's centring correction,
  // (cell width - 7) x 3, is nothing for 7 px cells.
  const double stretch = middle.scale->y, offsetX = middle.offsetX;
  chain[1]->reloadNote();
  EXPECT_DOUBLE_EQ(chain[1]->scale->y, stretch);
  EXPECT_DOUBLE_EQ(chain[1]->lastNoteOffsetXForPixelAutoAdjusting, 0);
  EXPECT_DOUBLE_EQ(chain[1]->offsetX, offsetX);
  EXPECT_EQ(playing(*chain[1]), "bluehold");
}

TEST_F(NoteLooks, AReloadKeepsAHoldPiecesStretchAndAnimation) {
  writeNoteAtlas("OTHER");
  // Two pieces are needed: with one, chain[1] would be the hold's end, which plays another
  // animation and isn't stretched.
  auto chain = hold(0, 3, 2);
  const double stretch = chain[1]->scale->y;
  chain[1]->set_texture(std::string("OTHER"));
  EXPECT_EQ(graphicKey(*chain[1]), "assets/shared/images/OTHER.png");
  EXPECT_DOUBLE_EQ(chain[1]->scale->y, stretch);
  EXPECT_DOUBLE_EQ(chain[1]->baseScaleY, stretch);
  EXPECT_EQ(playing(*chain[1]), "redhold");
  // Assigning the texture it already has must not load again; a stretch applied on top of itself
  // would show here as a larger scale.
  chain[1]->set_texture(std::string("OTHER"));
  EXPECT_DOUBLE_EQ(chain[1]->scale->y, stretch) << "the same texture does nothing";
}

TEST_F(NoteLooks, EditorNotesFillAGridCellUnlessTheyKeepTheSkinsSize) {
  auto n = note(0, 0, nullptr, false, true);
  // The atlas note is 40 px wide, the same as a grid cell, so filling the cell means a scale of 1
  // instead of the skin's 0.7.
  EXPECT_DOUBLE_EQ(n->get_width(), 40);
  EXPECT_DOUBLE_EQ(n->get_height(), 40);
  EXPECT_DOUBLE_EQ(n->baseScaleX, 1);
  n->skipScale = true;
  // The flag takes effect when the note loads, so it needs this reload. The size is then 40 x 0.7
  // = 28.
  n->reloadNote();
  EXPECT_DOUBLE_EQ(n->get_width(), 28);
}

TEST_F(NoteLooks, SmoothingNeedsBothTheSkinAndThePreference) {
  writePixelSheets();
  struct Case {
    const char* skin;
    bool preference, smooth;
  };
  // Smoothing is on only where both agree. The last row shows that a pixel skin doesn't switch it
  // off by itself; the skin has to say so with "antialiasing".
  const Case cases[] = {
      {R"({})", true, true},
      {R"({})", false, false},
      {R"({"antialiasing": false})", true, false},
      {R"({"isPixel": true, "globalSkin": "NOTE_pixel"})", false, false},
      {R"({"isPixel": true, "globalSkin": "NOTE_pixel"})", true, true},
  };
  for (const Case& c : cases) {
    auto skin = install(c.skin);
    // Notes look up their texture in this list, so it has to follow each skin installed, or a
    // pixel skin would be cut from the plain atlas. One entry is enough as the notes belong to
    // player 0.
    NoteSkinHelper::arrowSkins =
        runtime::makeArray({skin->data.asAnon()->get(runtime::Symbol("playerSkin"))});
    ClientPrefs::globalAntialiasing = c.preference;
    EXPECT_EQ(note(0, 0)->antialiasing, c.smooth) << c.skin << " " << c.preference;
  }
}

TEST_F(NoteLooks, BuiltInTypesChangeTheNote) {
  writeNoteAtlas("HURTNOTE_assets");
  // Hue is given in degrees and the other two in percent; the note stores fractions: 90 / 360 =
  // 0.25, 20 / 100 = 0.2 and -10 / 100 = -0.1.
  ClientPrefs::arrowHSV->items[0] = Dynamic(runtime::makeArray({Dynamic(90), Dynamic(20), Dynamic(-10)}));
  auto typed = [&](const char* type, bool mustPress = false, bool sustain = false) {
    auto head = note(0, 0);
    Ref<Note> n = sustain ? note(125, 0, head.get(), true) : head;
    // This must come before the type, because the hurt type reads it while it is applied: the note
    // is ignored only if the player would have to press it.
    n->mustPress = mustPress;
    n->set_noteType(std::string(type));
    return n;
  };
  auto hurt = typed("Hurt Note", true);
  EXPECT_TRUE(hurt->ignoreNote);
  EXPECT_EQ(graphicKey(*hurt), "assets/shared/images/HURTNOTE_assets.png");
  EXPECT_EQ(hurt->noteSplashTexture, std::optional<std::string>("HURTnoteSplashes"));
  // Lane 0 has colours set above, so zeros prove that the hurt type drops them.
  EXPECT_EQ(hsb(*hurt), (std::array<double, 3>{0, 0, 0}));
  EXPECT_DOUBLE_EQ(hurt->noteSplashHue, 0);
  EXPECT_DOUBLE_EQ(hurt->missHealth, 0.3);
  EXPECT_TRUE(hurt->hitCausesMiss);
  EXPECT_TRUE(hurt->canMiss);
  EXPECT_FALSE(typed("Hurt Note", false)->ignoreNote);
  // A hold piece costs less than a tap note, 0.1 against 0.3, as a hold can be missed piece by
  // piece.
  EXPECT_DOUBLE_EQ(typed("Hurt Note", true, true)->missHealth, 0.1);

  auto ghost = typed("Ghost Note");
  EXPECT_DOUBLE_EQ(ghost->alpha, 0.8);
  EXPECT_EQ(ghost->color, 0xFFA19F9Fu);
  EXPECT_EQ(hsb(*ghost), (std::array<double, 3>{0.25, 0.2, -0.1})) << "its lane's colours";
  EXPECT_DOUBLE_EQ(ghost->noteSplashHue, 0.25);

  auto gf = typed("GF Sing");
  EXPECT_TRUE(gf->gfNote);
  // Cleared by hand so that a second run of the type would show by setting it again.
  gf->gfNote = false;
  gf->set_noteType(std::string("GF Sing"));
  EXPECT_FALSE(gf->gfNote) << "the same type is not applied again";

  auto quiet = typed("No Animation");
  EXPECT_TRUE(quiet->noAnimation);
  EXPECT_TRUE(quiet->noMissAnimation);
  EXPECT_EQ(quiet->noteType, std::optional<std::string>("No Animation"));
}

TEST_F(NoteLooks, QuantStylesColourByQuantisationAndPickTheQuantSplashes) {
  install(R"({"isQuants": true})");
  // Entry 3 belongs to sixteenths. The three tables get different hues, so the result tells which
  // one was read: 36 / 360 = 0.1, 72 / 360 = 0.2 and 180 / 360 = 0.5.
  ClientPrefs::quantHSV->items[3] = Dynamic(runtime::makeArray({Dynamic(36), Dynamic(10), Dynamic(20)}));
  ClientPrefs::quantStepmania->items[3] =
      Dynamic(runtime::makeArray({Dynamic(72), Dynamic(30), Dynamic(40)}));
  ClientPrefs::arrowHSV->items[0] = Dynamic(runtime::makeArray({Dynamic(180), Dynamic(0), Dynamic(0)}));
  struct Case {
    const char* style;
    Dynamic chartSplash;  // null: the chart names none
    std::array<double, 3> colours;
    std::optional<std::string> splash;
  };
  // A quant style replaces a missing splash name and the stock "noteSplashes", but a chart's own
  // choice stands. Without quants the chart's name is taken as it is, and none stays none.
  const Case cases[] = {
      {"Quants", Dynamic(), {0.1, 0.1, 0.2}, "QUANTnoteSplashes"},
      {"QuantStep", Dynamic(), {0.2, 0.3, 0.4}, "QUANTnoteSplashes"},
      {"Quants", Dynamic("noteSplashes"), {0.1, 0.1, 0.2}, "QUANTnoteSplashes"},
      {"Quants", Dynamic("mySplashes"), {0.1, 0.1, 0.2}, "mySplashes"},
      {"Vanilla", Dynamic(), {0.5, 0, 0}, std::nullopt},
      {"Vanilla", Dynamic("mySplashes"), {0.5, 0, 0}, "mySplashes"},
  };
  for (const Case& c : cases) {
    // Style and song are set before the note is made, as it reads them while it is built and
    // typed.
    ClientPrefs::noteSkin = c.style;
    PlayState::SONG = c.chartSplash.isNull()
                          ? Dynamic(runtime::makeAnon())
                          : Dynamic(runtime::makeAnon({{runtime::Symbol("splashSkin"), c.chartSplash}}));
    // At 120 BPM a beat is 500 ms, so 125 ms is a quarter of a beat.
    auto n = note(125, 0);  // a sixteenth
    // The empty type still applies the lane's or the quant's colours and the splash.
    n->set_noteType(std::string());
    EXPECT_EQ(n->isQuant, c.style != std::string("Vanilla")) << c.style;
    EXPECT_EQ(n->quant, c.style != std::string("Vanilla") ? 16 : 4);
    const auto got = hsb(*n);
    // Compared with a small tolerance, since tenths such as 36 / 360 have no exact binary form.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(got[size_t(i)], c.colours[size_t(i)], 1e-12) << c.style << " " << i;
    EXPECT_EQ(n->noteSplashTexture, c.splash) << c.style << " " << c.chartSplash.toString();
  }
}

TEST_F(NoteLooks, ColoursOutsideTheTablesReadZeroWithOneWarning) {
  install(R"({"isQuants": true})");
  ClientPrefs::noteSkin = "Quants";
  // Leaves only lane 0 in the table, so that lane 2 further down has no entry.
  ClientPrefs::arrowHSV->items.resize(1);
  auto odd = note(125, 0);
  // Set after creation, which would otherwise have worked out 16 from the time.
  odd->quant = 5;
  odd->set_noteType(std::string());
  // The type is assigned twice to show that the repeated lookup adds no second warning.
  odd->set_noteType(std::string());
  EXPECT_EQ(hsb(*odd), (std::array<double, 3>{0, 0, 0}));
  // Leaving the quant style sends the lookup to the lane table, so the second warning names
  // arrowHSV and not a quant.
  ClientPrefs::noteSkin = "Vanilla";
  auto lane2 = note(0, 2);
  lane2->set_noteType(std::string());
  EXPECT_EQ(hsb(*lane2), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(warnings,
            (Strings{"Note skin \"test skin\": quant 5 is not one of Note.quants; its colours read 0",
                     "Note skin \"test skin\": arrowHSV entry 2 is not three numbers"}));
}

TEST_F(NoteLooks, TypesThatNeedARunningSongWarnWithoutOne) {
  auto owner = note(0, 0);
  owner->set_noteType(std::string("Test Owner Note"));
  EXPECT_EQ(owner->get_owner(), nullptr);
  auto custom = note(0, 0);
  custom->set_noteType(std::string("Custom"));
  EXPECT_FALSE(custom->noteScript);
  EXPECT_EQ(custom->noteType, std::optional<std::string>("Custom"));
  // One warning for each of the two types; the custom one still keeps its name.
  EXPECT_EQ(warnings.size(), 2u);

  write("assets/shared/characters/bf.json", "{}");
  auto gf = runtime::make<tempra::objects::Character>(0, 0);
  // The null script doesn't matter here; the call is for the running song, whose gf becomes the
  // owner. The count of warnings below must not grow.
  songWith("Custom", nullptr)->gf = gf;
  auto owned = note(0, 0);
  owned->set_noteType(std::string("Test Owner Note"));
  EXPECT_EQ(owned->get_owner(), gf.get());
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(NoteLooks, ACustomTypeTakesItsScriptAndRunsItsSetup) {
  auto script = runtime::make<RecordingIris>();
  script->define("setupNote");
  songWith("Custom", script);
  auto n = note(0, 0);
  n->set_noteType(std::string("Custom"));
  EXPECT_EQ(n->noteScript.get(), script.get());
  EXPECT_EQ(script->calls, (Strings{"setupNote(note) this"}));
  n->set_noteType(std::string("Custom"));
  EXPECT_FALSE(n->noteScript) << "assigning the type again clears the script";
  EXPECT_EQ(n->noteType, std::optional<std::string>("Custom"));

  // The editor's notes read the editor's map.
  auto editor = runtime::make<tempra::states::editors::ChartingState>();
  auto editorScript = runtime::make<RecordingIris>();
  editor->notetypeScripts->set(Dynamic("Custom"), Dynamic(editorScript));
  tempra::states::editors::ChartingState::instance = editor.get();
  // The song from above is still set, so the note's editor flag alone decides which of the two
  // maps is read.
  auto placed = note(0, 0, nullptr, false, true);
  placed->set_noteType(std::string("Custom"));
  EXPECT_EQ(placed->noteScript.get(), editorScript.get());

  // Lua scripts get no hooks from the note; a value that is no script is none.
  songWith("Lua", runtime::make<tempra::data::scripts::TempraLua>());
  auto lua = note(0, 0);
  lua->set_noteType(std::string("Lua"));
  EXPECT_TRUE(lua->noteScript);
  // The song here is the one made for the Lua case, as songWith replaced the member.
  song->notetypeScripts->set(Dynamic("Text"), Dynamic("not a script"));
  auto text = note(0, 0);
  text->set_noteType(std::string("Text"));
  EXPECT_FALSE(text->noteScript);
}

TEST_F(NoteLooks, AStoppedReloadLeavesTheNoteAsItWas) {
  writeNoteAtlas("OTHER");
  auto script = runtime::make<RecordingIris>();
  // Stop must end the reload before anything on the note is touched, and postReloadNote must not
  // run either; it is defined so that a stray call would be recorded.
  script->define("onReloadNote", {Globals::Function_Stop, {}});
  script->define("postReloadNote");
  auto n = note(0, 0);
  n->noteScript = script;
  // Kept only to compare identity: new frames, even from the same image, would be another object.
  const auto* frames = n->frames.get();
  const double scaleX = n->scale->x;
  const size_t anims = n->animation->getNameList().size();
  n->reloadNote(std::string("P"), std::string("OTHER"), std::string("S"));
  EXPECT_EQ(n->frames.get(), frames);
  EXPECT_DOUBLE_EQ(n->scale->x, scaleX);
  EXPECT_EQ(n->animation->getNameList().size(), anims);
  EXPECT_EQ(script->calls, (Strings{"onReloadNote(note, P, OTHER, S) this"}));

  // Changing the result in place keeps the recorded calls, and the same hook now lets the reload
  // through.
  script->hooks["onReloadNote"].result = Globals::Function_Continue;
  n->reloadNote(std::string(""), std::string("OTHER"));
  EXPECT_EQ(graphicKey(*n), "assets/shared/images/OTHER.png");
  // The empty prefix and the suffix left out both reach the hook as empty text, hence the bare
  // commas.
  EXPECT_EQ(script->calls.back(), "postReloadNote(note, , OTHER, ) this");
}

TEST_F(NoteLooks, LoaderHooksReplaceTheLoaderWithItBoundAsSuper) {
  writePixelSheets();
  struct Case {
    const char* skin;
    const char* hook;
    const char* anim;  // an animation the default loader adds
  };
  const Case cases[] = {
      {"{}", "loadNoteAnims", "purpleScroll"},
      {R"({"isPixel": true, "globalSkin": "NOTE_pixel"})", "loadPixelNoteAnims", "purpleScroll"}};
  for (const Case& c : cases) {
    auto skin = install(c.skin);
    NoteSkinHelper::arrowSkins =
        runtime::makeArray({skin->data.asAnon()->get(runtime::Symbol("playerSkin"))});
    auto n = note(0, 0);
    auto script = runtime::make<RecordingIris>();
    // Attached after the note has loaded once, so the default animations exist before the hook
    // takes over.
    n->noteScript = script;

    // A hook without a body adds nothing. That the animation is then gone also shows that a reload
    // drops the old set before the loader runs.
    script->define(c.hook);
    n->reloadNote();
    EXPECT_EQ(script->calls, (Strings{std::string(c.hook) + "(note) this super"})) << c.hook;
    EXPECT_FALSE(n->animation->getByName(c.anim)) << c.hook << ": replaced";

    // The default loader reaches the script as "super" in the extra variables and takes no
    // arguments, being bound to the note already.
    script->define(c.hook, {Dynamic(), [](runtime::StringMap* extra) {
                              extra->get(Dynamic("super")).asFunction()->call();
                            }});
    n->reloadNote();
    EXPECT_TRUE(n->animation->getByName(c.anim)) << c.hook << ": super loads the defaults";

    script->calls.clear();
    // With a number under the hook's name the note falls back to its default loader and calls
    // nothing.
    script->variables[c.hook] = Dynamic(3);
    n->reloadNote();
    EXPECT_TRUE(script->calls.empty()) << c.hook << ": a variable that is no function";
    EXPECT_TRUE(n->animation->getByName(c.anim));
  }
}

TEST_F(NoteLooks, OnlyHScriptHostsGetHooksAndUpdateOnlyOutsideEditors) {
  auto script = runtime::make<RecordingIris>();
  script->define("update");
  // Both notes share one script, so the single recorded call shows that the editor's note stayed
  // silent.
  auto played = note(0, 0), edited = note(0, 0, nullptr, false, true);
  played->noteScript = script;
  edited->noteScript = script;
  played->update(0.25);
  edited->update(0.25);
  EXPECT_EQ(script->calls, (Strings{"update(note, 0.25) this"}));
  // The object is still the same class; the type text alone turns the hooks off, so the count
  // stays at 1.
  script->scriptType = "lua";
  played->update(0.25);
  EXPECT_EQ(script->calls.size(), 1u);
}

}  // namespace
