#pragma once
// The chart editor: one section of the chart at a time on a beat grid, an
// event column on the left and one column per lane, dimmed previews of the
// neighbouring sections above and below, and a strum line the song clock
// runs down. Clicks and the vortex keys place, select, retype and delete
// notes and events; every change goes straight into the chart shared with
// the gameplay (`PlayState.SONG`), which the editor holds as the loosely
// typed record the file gave, so members it does not know survive.
//
// What outlives one visit is class-wide: the chart, the section shown, the
// snap, vortex mode, the play-test start time and the last song.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileReference.h"
#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Map.h"
#include "tempra/backend/MusicBeatState.h"

namespace flixel {
class FlxObject;
class FlxSprite;
}  // namespace flixel
namespace flixel::addons::ui {
class FlxUICheckBox;
class FlxUIDropDownMenu;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUISlider;
class FlxUITabMenu;
}  // namespace flixel::addons::ui
namespace flixel::group {
class FlxTypedGroup;
}
namespace flixel::text {
class FlxText;
}
namespace platform::audio {
class SoundData;
}
namespace tempra::backend {
class VocalGroup;
}
namespace tempra::data {
class NoteSkinHelper;
}
namespace tempra::states::editors {
class OurLittleFriend;
}
namespace tempra::objects {
class AttachedSprite;
class HealthIcon;
class Note;
}  // namespace tempra::objects

namespace tempra::states::editors {

class ChartingState : public backend::MusicBeatState {
  RUNTIME_OBJECT(ChartingState)
 public:
  using Group = flixel::group::FlxTypedGroup;
  using Sprite = flixel::FlxSprite;
  using Text = flixel::text::FlxText;
  using CheckBox = flixel::addons::ui::FlxUICheckBox;
  using InputText = flixel::addons::ui::FlxUIInputText;
  using Stepper = flixel::addons::ui::FlxUINumericStepper;
  using DropDown = flixel::addons::ui::FlxUIDropDownMenu;

  ChartingState();
  ~ChartingState() override;
  void construct();
  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  // The screen (ChartingStateScreen.cpp).
  void reloadGridLayer();
  void reloadStrumShit();
  void updateHeads();
  void updateZoom();
  void setUIStuffPos();
  void setAllLabelsOffset(runtime::Object* button, double x, double y);
  std::string loadHealthIconFromCharacter(const std::string& name);
  void loadSong();
  void generateSong();

  // Time, place and drawing (ChartingStateGrid.cpp).
  double getStrumTime(double y, bool doZoomCalc = true);
  double getYfromStrum(double strumTime, bool doZoomCalc = true);
  double getYfromStrumNotes(double strumTime, double beats);
  double getSectionBeats(const runtime::Dynamic& section = {});
  double sectionStartTime(int32_t add = 0);
  runtime::Ref<objects::Note> setupNoteData(const runtime::Dynamic& entry, bool isNextSection,
                                            bool isPrevSection = false);
  runtime::Ref<Sprite> setupSusNote(objects::Note* note);
  void updateGrid();
  runtime::Ref<runtime::Array> getNotes();
  void changeSection(int32_t sec = 0, bool updateMusic = true);
  void resetSection(bool songBeginning = false);
  void updateSectionUI();
  void updateNoteUI();

  // Editing (ChartingStateEditing.cpp).
  void addNote(const runtime::Dynamic& strum = {}, const runtime::Dynamic& data = {},
               const runtime::Dynamic& type = {});
  void addSection(double sectionBeats = 4);
  void selectNote(objects::Note* note);
  void deleteNote(objects::Note* note);
  void doANoteThing(double cs, int32_t d, int32_t style);
  void changeNoteSustain(double value);
  void changeEventSelected(int32_t change = 0);
  std::string getEventName(const runtime::Dynamic& names);
  void clearEvents();
  void clearSong();

  // Small services.
  void undo();
  void redo();
  int32_t sortByTime(const runtime::Dynamic& Obj1, const runtime::Dynamic& Obj2);
  void onSaveComplete(runtime::Dynamic event);
  void onSaveCancel(runtime::Dynamic event);
  void onSaveError(runtime::Dynamic event);
  void generateUI();
  void strumLineUpdateY();
  void updateWaveform();
  static void pause();

  // Class-wide state, kept between visits.
  static runtime::WeakRef<ChartingState> instance;
  static ChartingState* get_instance() { return instance.get(); }
  static void set_instance(ChartingState* state) { instance = state; }
  static runtime::Dynamic _song;
  static runtime::Ref<backend::VocalGroup> vocals;
  static int32_t curSec;
  static int32_t lastSection;
  static std::string lastSong;
  static double startTime;
  static bool vortex;
  static bool goToPlayState;
  static int32_t GRID_SIZE;
  static int32_t quantization;
  static int32_t curQuant;
  static int32_t lanes;
  static int32_t initialKeyCount;
  static runtime::Ref<runtime::Array> noteTypeList;
  static runtime::Ref<Sprite> textBox;
  static runtime::Ref<Text> clickForInfo;

  std::vector<std::string> hiddenChars;
  std::vector<std::string> hiddenStages;
  runtime::Ref<runtime::StringMap> notetypeScripts;
  runtime::Ref<runtime::IntMap> noteTypeIntMap;
  runtime::Ref<runtime::StringMap> noteTypeMap;
  bool ignoreWarnings = false;
  runtime::Ref<runtime::Array> undos;
  runtime::Ref<runtime::Array> redos;
  runtime::Ref<runtime::Array> eventStuff;
  runtime::Ref<runtime::StringMap> variables;
  runtime::Ref<platform::files::FileReference> _file;
  runtime::Ref<flixel::addons::ui::FlxUITabMenu> UI_box;
  runtime::Ref<Text> bpmTxt;
  runtime::Ref<flixel::FlxObject> camPos;
  runtime::Ref<Sprite> strumLine;
  runtime::Ref<objects::AttachedSprite> quant;
  runtime::Ref<Group> strumLineNotes;
  std::string curSong = "Test";
  int32_t amountSteps = 0;
  runtime::Ref<Group> bullshitUI;
  runtime::Ref<Sprite> highlight;
  int32_t CAM_OFFSET = 360;
  runtime::Ref<Sprite> dummyArrow;
  runtime::Ref<Group> curRenderedSustains;
  runtime::Ref<Group> curRenderedNotes;
  runtime::Ref<Group> curRenderedNoteType;
  runtime::Ref<Group> nextRenderedSustains;
  runtime::Ref<Group> nextRenderedNotes;
  runtime::Ref<Group> prevRenderedSustains;
  runtime::Ref<Group> prevRenderedNotes;
  runtime::Ref<Sprite> gridBG;
  runtime::Ref<Sprite> nextGridBG;
  runtime::Ref<Sprite> prevGridBG;
  int32_t daquantspot = 0;
  int32_t curEventSelected = 0;
  int32_t curUndoIndex = 0;
  int32_t curRedoIndex = 0;
  runtime::Dynamic curSelectedNote;
  double tempBpm = 0;
  double playbackSpeed = 1.0;
  runtime::Ref<objects::HealthIcon> leftIcon;
  runtime::Ref<objects::HealthIcon> rightIcon;
  runtime::Ref<InputText> value1InputText;
  runtime::Ref<InputText> value2InputText;
  std::optional<std::string> currentSongName;
  runtime::Ref<Text> zoomTxt;
  std::vector<double> zoomList = {0.25, 0.5, 1, 2, 3, 4, 6, 8, 12, 16, 24};
  int32_t curZoom = 2;
  std::vector<runtime::Ref<InputText>> blockPressWhileTypingOn;
  std::vector<runtime::Ref<Stepper>> blockPressWhileTypingOnStepper;
  std::vector<runtime::Ref<DropDown>> blockPressWhileScrolling;
  runtime::Ref<Sprite> waveformSprite;
  runtime::Ref<Group> gridLayer;
  std::vector<int32_t> quantizations = {4, 8, 12, 16, 20, 24, 32, 48, 64, 96, 192};
  int32_t totalKeyCount = 0;
  std::string text;
  bool mouseQuant = false;
  runtime::Ref<Sprite> gradient;
  runtime::Ref<Sprite> shit;
  bool canAddNotes = true;
  runtime::Ref<OurLittleFriend> littleBF;
  runtime::Ref<OurLittleFriend> littleDad;
  runtime::Ref<Sprite> littleStage;
  runtime::Ref<CheckBox> check_mute_inst;
  runtime::Ref<CheckBox> check_vortex;
  runtime::Ref<CheckBox> check_warnings;
  runtime::Ref<CheckBox> playSoundBf;
  runtime::Ref<CheckBox> playSoundDad;
  runtime::Ref<InputText> UI_songTitle;
  runtime::Ref<InputText> noteSkinInputText;
  runtime::Ref<InputText> noteSplashesInputText;
  runtime::Ref<DropDown> stageDropDown;
  runtime::Ref<flixel::addons::ui::FlxUISlider> sliderRate;
  std::vector<int32_t> grad1Colors;
  std::vector<int32_t> grad2Colors;
  std::vector<int32_t> box1Colors;
  std::vector<int32_t> box2Colors;
  runtime::Ref<CheckBox> check_grad_vis;
  runtime::Ref<Stepper> stepperBeats;
  runtime::Ref<CheckBox> check_mustHitSection;
  runtime::Ref<CheckBox> check_gfSection;
  runtime::Ref<CheckBox> check_changeBPM;
  runtime::Ref<CheckBox> check_altAnim;
  runtime::Ref<Stepper> stepperSectionBPM;
  int32_t sectionToCopy = 0;
  runtime::Ref<runtime::Array> notesCopied;
  runtime::Ref<Stepper> stepperSusLength;
  runtime::Ref<InputText> strumTimeInputText;
  runtime::Ref<DropDown> noteTypeDropDown;
  int32_t currentType = 0;
  runtime::Ref<DropDown> eventDropDown;
  runtime::Ref<Text> descText;
  runtime::Ref<Text> selectedEventText;
  runtime::Ref<CheckBox> metronome;
  runtime::Ref<CheckBox> mouseScrollingQuant;
  runtime::Ref<Stepper> metronomeStepper;
  runtime::Ref<Stepper> metronomeOffsetStepper;
  runtime::Ref<CheckBox> disableAutoScrolling;
  runtime::Ref<CheckBox> waveformUseInstrumental;
  runtime::Ref<CheckBox> waveformUseVoices;
  runtime::Ref<Stepper> instVolume;
  runtime::Ref<Stepper> voicesVolume;
  bool updatedSection = false;
  double lastConductorPos = 0;
  double colorSine = 0;
  double lastSecBeats = 0;
  double lastSecBeatsNext = 0;
  bool waveformPrinted = true;
  runtime::Ref<runtime::Array> wavData;

  // The panel's tabs, their widget events, and the chart's files
  // (ChartingStateSongTab.cpp, ChartingStateTabs.cpp, ChartingStateSave.cpp).
  void addSongUI();
  void addSectionUI();
  void addNoteUI();
  void addEventsUI();
  void getEvent(const std::string& id, const runtime::Dynamic& sender, const runtime::Dynamic& data,
                runtime::Ref<runtime::Array> params) override;
  void saveLevel();
  void saveEvents();
  static void autosaveSong();
  void loadJson(const std::string& song);
  // The title field into the chart and `tempBpm` into its BPM, each frame.
  void copyPanelIntoChart();
  // Asks before a destructive action; `ignoreWarnings` runs it unasked.
  void confirmThen(std::function<void()> action);
  void copySection();
  void pasteSection(bool notes, bool events);
  void clearSection(bool notes, bool events);
  void swapSection();
  void copyLastSection(int32_t offset);
  void duetNotes();
  void mirrorNotes();
  void reloadEvents();
  void clearNotes();
  // The names the Song tab's lists were built from.
  std::vector<std::string> characterList;
  std::vector<std::string> stageList;

  // The Visuals tab (ChartingStateVisualsTab.cpp): the numbers of a colour
  // field's text, pieces split at ", ", and the opaque colour of the first
  // three, each held to 0 .. 255.
  void addVisualsUI();
  static std::vector<int32_t> colourNumbers(const std::string& text);
  static uint32_t colourOf(const std::vector<int32_t>& numbers);
  void rebuildGradient();
  void loadPreset(const std::string& id);
  void newPreset(const std::string& name);
  void askToClearPresets();
  void clearPresets();
  runtime::Ref<DropDown> presetDropDown;

  // Playback and the hotkeys (ChartingStateKeys.cpp).
  int32_t recalculateSteps(double add = 0);
  std::string calculateTime(double ms = 0);
  static void togglePause();
  static void enterSong();
  static void playSongFromTimestamp(double time);
  // One minimum and maximum per row and channel of the samples from
  // `start` to `end` (ms), added into `lists` when given.
  static runtime::Ref<runtime::Array> waveformData(const platform::audio::SoundData* buffer, double start,
                                                   double end, double multiply = 1,
                                                   runtime::Ref<runtime::Array> lists = nullptr,
                                                   int32_t rows = 1280);

  // The Charting tab, the friends beside the grid and their poses
  // (ChartingStateChartingTab.cpp, ChartingStateKeys.cpp).
  void addChartingUI();
  void createFriends();
  void resetLittleFriends();

  // Sample frames the waveform has read, and whole decodes of a streamed
  // track it made; the benchmark counts both.
  static int64_t waveformFramesRead;
  static int64_t waveformDecodes;

  // How many times a skin file was read; the benchmark counts redraws by it.
  static int64_t skinReads;

 private:
  // The chart's keys and strum groups, never below 1 (one warning each).
  int32_t keys();
  int32_t strumGroups();
  double zoom() const;
  runtime::Dynamic section(int32_t index) const;
  runtime::Dynamic currentSection() const { return section(curSec); }
  // The BPM of the chart, or the one before when it is not positive and
  // finite; warns once per editor for each kind of source.
  double usableBpm(const runtime::Dynamic& value, double fallback, bool chartWide);
  // The section grids drawn in pieces the texture limit allows.
  runtime::Ref<Sprite> gridSprite(int32_t width, int32_t height, uint32_t color1, uint32_t color2);
  void addGridPieces(Sprite* grid, int32_t width, int32_t height, uint32_t color1, uint32_t color2);
  void installSkin();
  void numberNoteTypes();
  void mouseOnGrid();
  void clickOnNotes();
  void notePass(double elapsed);
  bool insideGrid(double x, double y);
  // The chart entry a rendered note stands for, or null.
  runtime::Dynamic findEntry(objects::Note* note, bool skipSelected);
  bool musicPastEnd() const;
  void keepMusicInRange();

  // Playback and the hotkeys (ChartingStateKeys.cpp).
  static void playTest(std::optional<double> from);
  double snapTime(bool forward) const;
  void driftBackground(double elapsed);
  void followSections();
  bool keyboardFree();
  // False when the editor was left and the frame must end.
  bool frameKeys(double elapsed);
  bool hotkeys(double elapsed);
  void seek(double time);
  void scrollKeys(double elapsed);
  void vortexKeys();
  void openOptions();
  void helpButton();
  // An open list of the panel hangs past its foot, over the help box:
  // while one is open the box and its label are drawn under the panel.
  // True while they are.
  bool helpUnderOpenList();
  void showVortex();
  void friendPoses();
  void playbackRate();
  void showInfo();
  void metronomeTick();
  void reduceSection(bool inst, bool voices);
  void drawWaveform();
  void clearWaveform();
  // The samples of a track: as loaded, or for a streamed one decoded whole
  // at its first waveform and kept while the editor runs.
  const platform::audio::SoundData* waveformSamples(
      const std::shared_ptr<const platform::audio::SoundData>& data);

  // The note pass's hit sounds of this frame, one per column; kept so that
  // a frame allocates nothing for it.
  std::vector<bool> hitSoundDone_;
  std::string skinPath_;
  int64_t skinStamp_ = 0;
  runtime::Ref<data::NoteSkinHelper> skin_;
  // The waveform below the first texture's height, one sprite per piece.
  runtime::Ref<Group> waveformPieces_;
  struct Decoded {
    std::shared_ptr<const platform::audio::SoundData> source, whole;
  };
  std::vector<Decoded> decodedTracks_;
  bool warnedKeys_ = false, warnedLanes_ = false, warnedChartBpm_ = false, warnedSectionBpm_ = false;
  bool warnedDrawn_ = false;
};

}  // namespace tempra::states::editors
