// The chart editor's screen: what `create` builds, in drawing order, and
// the helpers that rebuild its grid layer, receptors, icons and audio.

#include <algorithm>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/display/FlxGridOverlay.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxTypedButton.h"
#include "flixel/util/FlxGradient.h"
#include "flixel/util/FlxSave.h"
#include "platform/display/BitmapData.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/ListView.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/AttachedSprite.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartEntries.h"
#include "tempra/states/editors/ChartingInfoSubstate.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/utils/DifficultyUtil.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::text::FlxText;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

using chart_entries::member;

// The tallest piece of a grid drawn as one texture: under every texture
// limit, and a whole number of checker pairs so the pieces join unseen.
constexpr int32_t kGridPiece = 4080;
// Past 16 pieces (16 beats at the closest zoom) a grid keeps its height but
// is not drawn further: a section of a million beats would fill the memory.
constexpr int32_t kMostPieces = 16;
// Nor does a grid draw more pixels than 16 pieces of the usual one (four
// keys in two lanes and the event column, 360 wide): 16 pieces of the
// widest grid would take over 4 GB, and its first piece alone a second to
// fill.
constexpr int64_t kMostGridPixels = int64_t(kGridPiece) * kMostPieces * 360;

// The rows of a grid drawn, from its top: a wider grid draws fewer.
int64_t drawnRows(int32_t width, int32_t height) {
  // Two limits apply, the number of pieces and the number of pixels. At 360 wide both allow 65280
  // rows; at 720 wide the pixel limit halves that to 32640.
  const int64_t most =
      std::min<int64_t>(int64_t(kGridPiece) * kMostPieces, kMostGridPixels / std::max<int64_t>(width, 1));
  // An extremely wide grid could bring the limit down to 0, and clamp needs its upper bound to be
  // no lower than its lower one.
  return std::clamp<int64_t>(height, 1, std::max<int64_t>(most, 1));
}

// The chart used when none has been loaded. Its section list is empty, so create calls addSection
// before handing it to PlayState.
Ref<runtime::Anon> defaultChart() {
  return runtime::makeAnon({{Symbol("song"), Dynamic("Test")},
                            {Symbol("notes"), Dynamic(runtime::makeArray())},
                            {Symbol("events"), Dynamic(runtime::makeArray())},
                            {Symbol("bpm"), Dynamic(150.0)},
                            {Symbol("needsVoices"), Dynamic(true)},
                            {Symbol("arrowSkin"), Dynamic("default")},
                            {Symbol("splashSkin"), Dynamic("noteSplashes")},
                            {Symbol("player1"), Dynamic("bf")},
                            {Symbol("player2"), Dynamic("dad")},
                            {Symbol("gfVersion"), Dynamic("gf")},
                            {Symbol("speed"), Dynamic(1.0)},
                            {Symbol("stage"), Dynamic("stage")},
                            {Symbol("validScore"), Dynamic(false)},
                            {Symbol("keys"), Dynamic(4)},
                            {Symbol("lanes"), Dynamic(2)}});
}

// A missing save, missing data or an unset name all read as false.
bool saved(const char* name) {
  return FlxG::save && FlxG::save->data && FlxG::save->data->get(Symbol(name)).isTrue();
}

// Falls back to white for index 0 and light grey for the other when the preference is missing or
// not a number.
uint32_t boxColour(int32_t index) {
  const runtime::Array* colours = data::ClientPrefs::editorBoxColors.get();
  const Dynamic c = colours ? colours->get(index) : Dynamic();
  return c.isNumber() ? uint32_t(c.asInt()) : (index == 0 ? 0xFFFFFFFF : 0xFFD2D2D2);
}

// 40 off each channel, held at 0, opaque.
uint32_t darker(uint32_t colour) {
  // The subtraction is done on a signed int so that a dark channel goes below zero and is held
  // there instead of wrapping round. 0xD2 is 210, less 40 is 170, so 0xFFD2D2D2 becomes
  // 0xFFAAAAAA.
  auto channel = [&](int shift) { return uint32_t(std::max(0, int((colour >> shift) & 0xFF) - 40)) << shift; };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// "My Song" becomes "my-song". The cast to unsigned char is needed because tolower is undefined
// for negative values, which bytes outside ASCII can have where char is signed.
std::string folderName(const std::string& song) {
  std::string name;
  for (char c : song) name += c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// A chart sound of the song's folder; null for none or for a name the path
// rule refuses.
Ref<flixel::sound::SoundAsset> songSound(const std::string& key) {
  // The path rule is asked before anything is read, since the key is built from the song name in
  // the chart.
  if (!ContentFiles::allowed("songs/" + key)) return nullptr;
  try {
    return Paths::returnSound(std::nullopt, key, std::string("songs"));
  } catch (const runtime::Error& e) {
    if (FlxG::log) FlxG::log->warn(Dynamic("The song sound \"" + key + "\" cannot be read: " + e.what()));
    return nullptr;
  }
}

flixel::sound::FlxSound* music() { return FlxG::sound ? FlxG::sound->music.get() : nullptr; }

}  // namespace

// Builds the screen from back to front, since members draw in the order they are added. Several
// steps depend on earlier ones: the preferences are loaded before colours are read, the song name
// is set before loadSong, and the panel is placed before the help box measures itself against it.
void ChartingState::create() {
  instance = this;
  if (PlayState::SONG.isNull()) {
    utils::DifficultyUtil::reset();
    _song = Dynamic(defaultChart());
    addSection();
    PlayState::SONG = _song;
  } else {
    _song = PlayState::SONG;
  }
  initialKeyCount = keys();
  // Comes before the gradient, grid and panel, which read their colours from these preferences.
  data::ClientPrefs::loadPrefs();
  installSkin();
  api::DiscordClient::changePresence("Chart Editor", std::string("Uhm idk mane burp"));
  vortex = saved("chart_vortex");
  ignoreWarnings = saved("ignoreWarnings");

  auto bg = runtime::make<FlxSprite>();
  if (Ref<flixel::graphics::FlxGraphic> image = Paths::image("menuDesat")) bg->loadGraphic(Dynamic(image));
  bg->scrollFactor->set(0, 0);
  bg->set_color(0xFF222222);
  add(bg.get());

  // The outer two colours are fully transparent, so the gradient fades in and out at its ends and
  // its jump back in driftBackground does not show.
  std::vector<flixel::util::FlxColor> colours{0};
  for (int32_t i = 0; i < 2; ++i) {
    const Dynamic c = data::ClientPrefs::editorGradColors ? data::ClientPrefs::editorGradColors->get(i) : Dynamic();
    colours.push_back(flixel::util::FlxColor(uint32_t(c.asInt())));
  }
  colours.push_back(0);
  // The height of eight screens is matched by the wrap point in driftBackground; change one and
  // the other has to follow.
  gradient = flixel::util::FlxGradient::createGradientFlxSprite(FlxG::width, FlxG::height * 8, colours);
  gradient->scrollFactor->set(0, 0);
  gradient->updateHitbox();
  gradient->set_visible(data::ClientPrefs::editorGradVis);
  add(gradient.get());
  shit = runtime::make<FlxSprite>();
  shit->set_visible(false);
  add(shit.get());

  gridLayer = runtime::make<Group>();
  add(gridLayer.get());
  waveformSprite = runtime::make<FlxSprite>(GRID_SIZE, 0);
  waveformSprite->makeGraphic(FlxG::width, FlxG::height, 0x00FFFFFF);
  add(waveformSprite.get());

  leftIcon = runtime::make<objects::HealthIcon>("bf");
  rightIcon = runtime::make<objects::HealthIcon>("dad");
  for (objects::HealthIcon* icon : {leftIcon.get(), rightIcon.get()}) {
    icon->scrollFactor->set(1, 1);
    // A width of 0 lets flixel keep the proportions, so the icons are 45 high and as wide as that
    // makes them.
    icon->setGraphicSize(0, 45);
    add(icon);
  }
  leftIcon->setPosition(GRID_SIZE + 10, -100);
  rightIcon->setPosition(GRID_SIZE * 5.2, -100);

  // Made here because the redraws below work on them, but added to the state only after the panel,
  // so that the notes draw above the grid and the strum line.
  for (Ref<Group>* group : {&curRenderedSustains, &curRenderedNotes, &curRenderedNoteType, &nextRenderedSustains,
                            &nextRenderedNotes, &prevRenderedSustains, &prevRenderedNotes})
    *group = runtime::make<Group>();

  // The built-in note types are numbered before the first redraw, which
  // turns old numeric types into names; the Note tab adds the custom ones.
  numberNoteTypes();

  runtime::Array* sections = member(_song, "notes").asArray();
  const int32_t count = sections ? sections->get_length() : 0;
  if (curSec >= count) curSec = count - 1;
  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  tempBpm = member(_song, "bpm").asFloat();
  addSection();
  // loadSong takes the folder of the instrumental and the voices from this name.
  currentSongName = folderName(member(_song, "song").toString());

  loadSong();
  reloadGridLayer();
  data::Conductor::set_bpm(usableBpm(member(_song, "bpm"), 100, true));
  data::Conductor::mapBPMChanges(_song);

  bpmTxt = runtime::make<FlxText>(1040, 50, 0, std::string(), 16);
  bpmTxt->scrollFactor->set(0, 0);
  add(bpmTxt.get());

  // Replaces the strum line that reloadGridLayer has just made: strumLineNotes does not exist at
  // that point, so that one was never put into the state.
  strumLine = runtime::make<FlxSprite>(0, 50);
  // One cell per key plus one for the event column: with 40 pixel cells and two groups of four
  // keys, 40 * 9 = 360.
  strumLine->makeGraphic(int32_t(std::floor(GRID_SIZE * (strumGroups() * keys() + 1))), 4);
  add(strumLine.get());

  quant = runtime::make<objects::AttachedSprite>(std::string("editors/chart_quant"), std::string("chart_quant"));
  quant->animation->addByPrefix("q", "chart_quant", 0);
  quant->animation->play(std::string("q"), true, false, 0);
  // The snap icon follows this very sprite, so whoever replaces the strum line has to set the
  // tracker again, as reloadGridLayer does.
  quant->set_sprTracker(strumLine.get());
  quant->xAdd = -32;
  quant->yAdd = 8;
  add(quant.get());

  strumLineNotes = runtime::make<Group>();
  reloadStrumShit();
  add(strumLineNotes.get());

  camPos = runtime::make<flixel::FlxObject>(0, 0, 1, 1);
  camPos->setPosition(strumLine->x + CAM_OFFSET, strumLine->y);
  dummyArrow = runtime::make<FlxSprite>();
  dummyArrow->makeGraphic(GRID_SIZE, GRID_SIZE);
  add(dummyArrow.get());

  auto tabs = runtime::makeArray();
  for (const char* name : {"Song", "Section", "Note", "Events", "Charting", "Visuals"})
    tabs->push(Dynamic(runtime::makeAnon({{Symbol("name"), Dynamic(name)}, {Symbol("label"), Dynamic(name)}})));
  UI_box = runtime::make<flixel::addons::ui::FlxUITabMenu>(nullptr, tabs, true);
  UI_box->resize(360, 400);
  UI_box->set_x(GRID_SIZE * 0.5 + 640);
  UI_box->set_y(25);
  UI_box->scrollFactor->set(0, 0);
  UI_box->set_color(data::ClientPrefs::editorUIColor.value());
  // Replaces the x set above with one that depends on the number of columns. It has to happen
  // before the help text and box are placed from the panel's x.
  setUIStuffPos();
  add(UI_box.get());
  addSongUI();
  addSectionUI();
  addNoteUI();
  addEventsUI();
  addChartingUI();
  addVisualsUI();
  updateHeads();
  updateWaveform();
  for (Group* group : {curRenderedSustains.get(), curRenderedNotes.get(), curRenderedNoteType.get(),
                       nextRenderedSustains.get(), nextRenderedNotes.get(), prevRenderedSustains.get(),
                       prevRenderedNotes.get()})
    add(group);

  clickForInfo = runtime::make<FlxText>(UI_box->x, UI_box->y + UI_box->get_height() + 8, 0,
                                        std::string("Click for help!"), 16);
  clickForInfo->setFormat(Paths::font("vcr.ttf"), 14, 0xFF8C8C8C, std::string("left"));
  clickForInfo->scrollFactor->set(0, 0);
  textBox = runtime::make<FlxSprite>();
  // The box is a quarter larger than the text each way, so it is made after setFormat has settled
  // the text's size.
  textBox->makeGraphic(int32_t(std::floor(clickForInfo->get_width() * 1.25)),
                       int32_t(std::floor(clickForInfo->get_height() * 1.25)),
                       0xFF000000u | data::ClientPrefs::editorUIColor.value());
  textBox->setPosition(UI_box->x + (UI_box->get_width() - textBox->get_width()) * 0.5,
                       UI_box->y + UI_box->get_height() + 10);
  textBox->scrollFactor->set(0, 0);
  textBox->set_alpha(0.6);
  textBox->set_color(0xFF000000);
  add(textBox.get());
  add(clickForInfo.get());
  // The text was first placed at the panel's left edge; once the box has its size and place, the
  // text is centred on it.
  clickForInfo->setPosition(textBox->x + (textBox->get_width() - clickForInfo->get_width()) * 0.5,
                            UI_box->y + UI_box->get_height() + 11.5);
  ChartingInfoSubstate::boxX = textBox->x;
  ChartingInfoSubstate::boxY = textBox->y;

  // Compared before lastSong is overwritten, or the two would always match. Opening the same song
  // again skips this and keeps the section the editor was on.
  if (lastSong != currentSongName.value_or("")) changeSection();
  lastSong = currentSongName.value_or("");

  // Below the frame-rate counter, which covers the window's top left from
  // y 3 to about y 26.
  zoomTxt = runtime::make<FlxText>(10, 30, 0, std::string("Zoom: 1 / 1"), 16);
  zoomTxt->scrollFactor->set(0, 0);
  add(zoomTxt.get());

  updateGrid();
  createFriends();
  MusicBeatState::create();
}

void ChartingState::numberNoteTypes() {
  int32_t key = 0;
  for (const Dynamic& name : noteTypeList->items) {
    noteTypeMap->set(name, Dynamic(key));
    noteTypeIntMap->set(Dynamic(key), name);
    ++key;
  }
}

// Makes the top piece of a grid, at most 4080 rows. The caller places it, adds it to the layer and
// then calls addGridPieces for the rest.
Ref<FlxSprite> ChartingState::gridSprite(int32_t width, int32_t height, uint32_t color1, uint32_t color2) {
  // A grid shorter than a cell is still drawn, at least a pixel high.
  const int32_t first = int32_t(std::min<int64_t>(drawnRows(width, height), kGridPiece));
  auto grid = runtime::make<FlxSprite>();
  grid->set_pixels(flixel::addons::display::FlxGridOverlay::createGrid(GRID_SIZE, GRID_SIZE, std::max(width, 1),
                                                                      first, true, color1, color2));
  grid->dirty = true;
  // The rest of a tall grid hangs below in pieces; the grid keeps its whole
  // height, which the time mapping reads.
  grid->set_height(std::max(height, 1));
  return grid;
}

// Hangs the rows below the first piece. With 10000 rows drawn, one piece of 4080 starts at 4080
// and one of 1840 at 8160. Each takes its position from the grid once and does not follow it
// later, so the grid must already stand in its final place.
void ChartingState::addGridPieces(FlxSprite* grid, int32_t width, int32_t height, uint32_t color1,
                                  uint32_t color2) {
  const int64_t drawn = drawnRows(width, height);
  for (int32_t top = kGridPiece; top < drawn; top += kGridPiece) {
    auto piece = runtime::make<FlxSprite>(grid->x, grid->y + top);
    piece->set_pixels(flixel::addons::display::FlxGridOverlay::createGrid(
        GRID_SIZE, GRID_SIZE, std::max(width, 1), int32_t(std::min<int64_t>(kGridPiece, drawn - top)), true, color1,
        color2));
    piece->dirty = true;
    gridLayer->add(piece.get());
  }
}

// Rebuilds the strum line and the grids of the previous, current and next section. Needed whenever
// the zoom, the columns or a section's length changes, because each of these sets the size of the
// textures.
void ChartingState::reloadGridLayer() {
  gridLayer->clear();
  int32_t strumIndex = -1;
  // On the first call, from create, there are no receptors yet, so the index stays -1 and the new
  // strum line is not inserted.
  if (strumLineNotes) {
    auto at = std::find_if(members.begin(), members.end(),
                           [&](const Member& m) { return m.get() == strumLineNotes.get(); });
    if (at != members.end()) strumIndex = int32_t(at - members.begin());
  }
  if (strumLine) remove(strumLine.get(), true);
  strumLine = runtime::make<FlxSprite>(0, 50);
  strumLine->makeGraphic(int32_t(std::floor(GRID_SIZE * (strumGroups() * keys() + 1))), 4);
  if (strumIndex >= 0) insert(strumIndex, strumLine.get());
  // The old strum line has left the state, and the snap icon would otherwise go on following it.
  if (quant) quant->set_sprTracker(strumLine.get());

  const int32_t width = GRID_SIZE * (keys() * strumGroups() + 1);
  const uint32_t light = boxColour(0), dark = boxColour(1);
  // Four steps to a beat and one cell to a step, times the zoom: 4 beats of 40 pixel cells at zoom
  // 1 are 640 high. A length that is not finite becomes 1, and the clamp keeps the value within
  // int32, where the cast would otherwise be undefined.
  auto heightOf = [&](double beats) {
    const double h = std::floor(GRID_SIZE * beats * 4 * zoom());
    return int32_t(std::clamp(std::isfinite(h) ? h : 1.0, 1.0, 1e9));
  };
  const int32_t height = heightOf(getSectionBeats());
  gridBG = gridSprite(width, height, light, dark);

  // Comes after gridBG has been replaced, so the waveform and the notes are redrawn against the
  // new grid.
  if (saved("chart_waveformInst") || saved("chart_waveformVoices")) updateWaveform();
  updateGrid();

  const uint32_t light2 = darker(light), dark2 = darker(dark);
  const int32_t prevHeight = heightOf(getSectionBeats(Dynamic(curSec - 1)));
  prevGridBG = gridSprite(width, prevHeight, light2, dark2);
  // The previous grid ends where the current one begins, so its y depends on its own height.
  prevGridBG->set_y(gridBG->y - prevGridBG->get_height());
  int32_t nextHeight = 1;
  if (!musicPastEnd()) {
    nextHeight = heightOf(getSectionBeats(Dynamic(curSec + 1)));
    nextGridBG = gridSprite(width, nextHeight, light2, dark2);
  } else {
    // Past the end of the music a transparent pixel stands in, so nextGridBG is never null. Its
    // height of 1 also skips the pieces below.
    nextGridBG = runtime::make<FlxSprite>();
    nextGridBG->makeGraphic(1, 1, 0x00000000);
  }
  nextGridBG->set_y(gridBG->get_height());

  // The current grid goes in last and so draws over its neighbours. All three have their final y
  // by now, which the pieces copy.
  gridLayer->add(prevGridBG.get());
  addGridPieces(prevGridBG.get(), width, prevHeight, light2, dark2);
  gridLayer->add(nextGridBG.get());
  if (nextHeight > 1) addGridPieces(nextGridBG.get(), width, nextHeight, light2, dark2);
  gridLayer->add(gridBG.get());
  addGridPieces(gridBG.get(), width, height, light, dark);

  auto separator = [&](double x) {
    auto line = runtime::make<FlxSprite>(x, 0);
    line->makeGraphic(5, FlxG::height);
    // The line is one screen high. It scrolls sideways with the grid but not vertically, so it
    // spans the view at any point of the section.
    line->scrollFactor->set(1, 0);
    gridLayer->add(line.get());
  };
  // Five pixels wide from 37.5, the line is centred on 40, the edge between the event column and
  // the first key.
  separator(37.5);
  // Starts at 1 because the line above already marks the left of the first lane. With 4 keys and
  // 40 pixel cells the next one stands at 200.
  for (int32_t i = 1; i < lanes; ++i) separator(gridBG->x + (i * keys() + 1) * GRID_SIZE);

  // Skipped during the first call from create, which builds the panel and the text later.
  if (UI_box && bpmTxt) setUIStuffPos();
  lastSecBeats = getSectionBeats();
  lastSecBeatsNext = musicPastEnd() ? 0 : getSectionBeats(Dynamic(curSec + 1));
}

bool ChartingState::musicPastEnd() const {
  // With no instrumental (a new chart has none) there is no end to pass.
  flixel::sound::FlxSound* song = music();
  if (!song || song->get_length() <= 0) return false;
  // The start of the next section is compared with the length, so a section that ends exactly with
  // the music is not past it. The cast is there because sectionStartTime is not const.
  return const_cast<ChartingState*>(this)->sectionStartTime(1) > song->get_length();
}

void ChartingState::reloadStrumShit() {
  // Updated even when there are no receptors to rebuild, so the count follows a change of keys or
  // lanes.
  totalKeyCount = strumGroups() * keys() + 1;
  if (!strumLineNotes) return;
  strumLineNotes->clear();
  for (int32_t i = 0; i < totalKeyCount; ++i) {
    // The first cell across is the event column, so receptors start one cell in. Directions repeat
    // after four: index 5 has the look of index 1.
    auto note = runtime::make<objects::StrumNote>(0, (i + 1) * GRID_SIZE, strumLine ? strumLine->y : 50, i % 4);
    note->setGraphicSize(GRID_SIZE, GRID_SIZE);
    note->updateHitbox();
    note->playAnim("static", true);
    note->scrollFactor->set(1, 1);
    strumLineNotes->add(note.get());
  }
}

// The icon on the left belongs to the side the section is for: player1 when mustHitSection is set,
// player2 otherwise.
void ChartingState::updateHeads() {
  const std::string p1 = loadHealthIconFromCharacter(member(_song, "player1").toString());
  const std::string p2 = loadHealthIconFromCharacter(member(_song, "player2").toString());
  const Dynamic current = currentSection();
  if (!leftIcon || !rightIcon) return;
  const bool mustHit = member(current, "mustHitSection").isTrue();
  leftIcon->changeIcon(mustHit ? p1 : p2);
  rightIcon->changeIcon(mustHit ? p2 : p1);
  // Has to come after the swap, since it replaces whichever icon was put on the left.
  if (member(current, "gfSection").isTrue()) leftIcon->changeIcon("gf");
}

// Looks in the mods first, then in the shared assets. A name the path rule refuses, or one found
// in neither, reads the file of bf instead.
std::string ChartingState::loadHealthIconFromCharacter(const std::string& name) {
  const std::string key = "characters/" + name + ".json";
  std::string path;
  if (ContentFiles::allowed(key)) {
    const std::string mod = Paths::modFolders(key);
    if (!mod.empty() && ContentFiles::exists(mod))
      path = mod;
    else if (ContentFiles::exists("assets/shared/" + key))
      path = "assets/shared/" + key;
  }
  if (path.empty()) path = "assets/shared/characters/bf.json";
  // A file that does not parse, or lacks the icon's name, leaves the name
  // itself for the icon to look up.
  const std::optional<std::string> text = ContentFiles::getContent(path);
  Dynamic icon;
  if (text) {
    // A parse error ends here with the icon still null, which leads to the same log line and
    // fallback as a file without the field.
    try {
      icon = member(runtime::json::parse(*text), "healthicon");
    } catch (const std::exception&) {
    }
  }
  if (icon.isString()) return icon.toString();
  if (FlxG::log) FlxG::log->error(Dynamic("The character file \"" + path + "\" gives no health icon"));
  return name;
}

// The label is a ratio: zoom 0.25 reads "4 / 1" and zoom 2 reads "1 / 2". The grids are then
// rebuilt because their heights include the zoom.
void ChartingState::updateZoom() {
  const double z = zoom();
  std::string label;
  if (z < 1)
    label = std::to_string(runtime::num::checkedInt(std::round(1 / z))) + " / 1";
  else
    label = "1 / " + Dynamic(z).toString();
  if (zoomTxt) zoomTxt->set_text("Zoom: " + label);
  reloadGridLayer();
}

void ChartingState::setUIStuffPos() {
  if (!UI_box) return;
  // Eight columns put the panel at the middle of the screen, and each further one pushes it a cell
  // to the right. On a 1280 wide screen with 40 pixel cells, 12 columns give 640 + 4 * 40 = 800.
  UI_box->set_x(FlxG::width * 0.5 + (strumGroups() * keys() - 8) * GRID_SIZE);
}

void ChartingState::setAllLabelsOffset(runtime::Object* button, double x, double y) {
  // A button's offsets read as a view of its own list; a script's object
  // may hold a plain array instead.
  const Dynamic offsets = runtime::Reflect::field(Dynamic(button), Symbol("labelOffsets"));
  auto place = [&](const Dynamic& point) {
    // Entries that are not points are passed over.
    if (auto* p = point.as<flixel::math::FlxBasePoint>()) p->set(x, y);
  };
  if (runtime::Array* list = offsets.asArray())
    for (const Dynamic& point : list->items) place(point);
  else if (auto* view = offsets.as<runtime::ListView>())
    for (int32_t i = 0; i < view->get_length(); ++i) place(view->get(i));
  // The label stands where its offset now says, not at the next move.
  if (auto* typed = dynamic_cast<flixel::ui::FlxTypedButton*>(button)) typed->updateLabelPosition();
}

// Replaces the vocals and the music for currentSongName, then leaves the music paused at the start
// of the current section. The old group is taken out of the state before its pointer is
// overwritten.
void ChartingState::loadSong() {
  if (flixel::sound::FlxSound* song = music()) song->stop();
  if (vocals) remove(vocals.get(), true);
  vocals = runtime::make<backend::VocalGroup>();
  add(vocals.get());
  const std::string folder = currentSongName.value_or("");
  Ref<flixel::sound::SoundAsset> player = songSound(folder + "/Voices-player");
  // A song with one voice file has it played as the player's track. The track is added even when
  // neither file is found, so the group has a player track either way, while the opponent's exists
  // only with its own file.
  if (!player) player = songSound(folder + "/Voices");
  auto playerTrack = runtime::make<flixel::sound::FlxSound>();
  if (player) playerTrack->loadEmbedded(Dynamic(player));
  vocals->addPlayerVocals(playerTrack.get());
  if (Ref<flixel::sound::SoundAsset> opponent = songSound(folder + "/Voices-opp")) {
    auto opponentTrack = runtime::make<flixel::sound::FlxSound>();
    opponentTrack->loadEmbedded(Dynamic(opponent));
    vocals->addOpponentVocals(opponentTrack.get());
  }
  generateSong();
  flixel::sound::FlxSound* song = music();
  // generateSong starts the music playing, so it is paused before being moved to the section's
  // start.
  if (song) song->pause();
  data::Conductor::songPosition = sectionStartTime();
  if (song) song->set_time(data::Conductor::songPosition);
}

void ChartingState::generateSong() {
  if (!FlxG::sound) return;
  Ref<flixel::sound::SoundAsset> inst = songSound(currentSongName.value_or("") + "/Inst");
  // Without an instrumental an empty value is passed on, and the check for a null song below
  // covers what follows.
  FlxG::sound->playMusic(inst ? Dynamic(inst) : Dynamic(), 0.6);
  flixel::sound::FlxSound* song = music();
  if (!song) return;
  if (instVolume) song->set_volume(instVolume->value);
  // Set after the slider's volume, so the mute wins over it.
  if (check_mute_inst && check_mute_inst->checked) song->set_volume(0);
  // The music can outlive the editor, so its callback holds a weak reference. A strong one would
  // keep the closed editor alive for as long as the music holds the callback.
  runtime::WeakRef<ChartingState> self(this);
  song->onComplete = runtime::makeFunction([self](runtime::Args) {
    Ref<ChartingState> editor = self.lock();
    flixel::sound::FlxSound* song = music();
    if (!editor || !song) return Dynamic();
    song->pause();
    data::Conductor::songPosition = 0;
    if (vocals) {
      vocals->pause();
      vocals->set_time(0);
    }
    editor->changeSection();
    curSec = 0;
    editor->updateGrid();
    editor->updateSectionUI();
    if (vocals) vocals->play();
    return Dynamic();
  });
}

}  // namespace tempra::states::editors
