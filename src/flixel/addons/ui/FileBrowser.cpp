/*
 * Runs a file dialog as a sub-state: it lists a folder, lets the player pick a row or type a name,
 * and hands one answer to the callback given to construct. create takes the keyboard, pauses the
 * screen beneath and builds the widgets before it opens the start folder, since openFolder fills
 * those widgets. Row clicks go through activate and keys through onKey, and both confirm and
 * cancel end in finish, which answered_ lets through once. A place with keysConfirm false marks a
 * script's dialog, which has stricter folder rules and can be confirmed by mouse only.
 */
#include "flixel/addons/ui/FileBrowser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/addons/ui/FlxUIAssets.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/text/FlxInputTextManager.h"
#include "flixel/text/FlxTextAlign.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/app/Stage.h"
#include "platform/files/FileReference.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/TextEvent.h"
#include "runtime/Bind.h"
#include "runtime/Utf16.h"

namespace flixel::addons::ui {

namespace fs = std::filesystem;
using flixel::ui::FlxButton;
using platform::app::Stage;
using platform::files::DialogAnswer;
using platform::files::FileReference;
using platform::input::KeyboardEvent;
using runtime::Dynamic;
using runtime::Ref;

namespace {

namespace Key {
constexpr int BACKSPACE = 8, TAB = 9, ENTER = 13, ESCAPE = 27, UP = 38, DOWN = 40;
}

// Above every other listener of the stage, the text fields' manager
// among them.
constexpr int kGrabPriority = 1 << 24;

std::string lower(std::string s) {
  // Works byte by byte. The unsigned char keeps bytes above 127 from reaching tolower as negative
  // numbers, which it does not accept.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

Ref<text::FlxText> caption(double x, double y, double width, const std::string& text, int32_t size = 8,
                           uint32_t colour = FlxUIAssets::TEXT) {
  auto t = runtime::make<text::FlxText>(x, y, width, text);
  t->setFormat(std::nullopt, size, colour);
  return t;
}

// `path` with links followed as far as it exists, the rest as written.
fs::path resolved(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) absolute = path;
  fs::path out = fs::weakly_canonical(absolute, ec);
  // If following links fails, ".." is still folded by text, so that within does not take
  // "/game/../other" for a path under "/game".
  return ec ? absolute.lexically_normal() : out;
}

// Tells whether path is root itself or lies below it, comparing whole parts of the resolved paths.
// With root "/game/assets", the path "/game/assets/a.png" uses up all of the root's parts and
// passes, while "/game/assets2" differs in its second name and fails, though a plain text prefix
// would match. An empty root contains nothing.
bool within(const fs::path& path, const fs::path& root) {
  if (root.empty()) return false;
  const fs::path p = resolved(path), r = resolved(root);
  auto [end, at] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
  // A trailing separator of the root reads as an empty last part.
  return end == r.end() || (std::next(end) == r.end() && end->empty());
}

fs::path contentRoot() {
  const std::string& root = system::frontEnds::AssetFrontEnd::contentRoot();
  std::error_code ec;
  return root.empty() ? fs::current_path(ec) : fs::path(root);
}

// Under the content root, or under its own "assets" or "content" folder
// wherever an install placed them (a mod cannot add those).
bool insideRoot(const fs::path& path) {
  const fs::path root = contentRoot();
  // within resolves the folder as well, so when "assets" is a link to another place, a path inside
  // the link's target passes here although it fails the first test.
  return within(path, root) || within(path, root / "assets") || within(path, root / "content");
}

// The folder the main save slot lives in.
fs::path saveFolder() {
  using util::_FlxSave::FlxSharedObject;
  // With neither name set there is no slot to locate. The empty path makes within answer false, so
  // no folder then counts as the save folder.
  if (FlxSharedObject::applicationCompany.empty() && FlxSharedObject::applicationFile.empty()) return {};
  try {
    return fs::path(FlxSharedObject::getPath(std::string(), "x")).parent_path();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// Holds the keyboard for a dialog. Key presses and typed text go to the
// dialog and stop there; the release of a key pressed meanwhile is held
// back too, even after the dialog closed, so no screen hears the release
// of a press it never saw (the volume keys act on releases). Releases of
// keys that were down before the dialog opened pass on.
class KeyboardGrab : public std::enable_shared_from_this<KeyboardGrab> {
 public:
  using KeyHandler = std::function<void(const KeyboardEvent&)>;
  using TextHandler = std::function<void(const std::string&)>;

  // The grab must already be owned by a shared_ptr, as weak_from_this and shared_from_this depend
  // on it. The text listener holds it weakly and goes at stop, but the key listeners hold it
  // strongly, so the grab outlives the dialog's own reference until leaveWhenFree removes them.
  void start(KeyHandler onKey, TextHandler onText) {
    onKey_ = std::move(onKey);
    onText_ = std::move(onText);
    Stage& stage = Stage::current();
    std::weak_ptr<KeyboardGrab> weak = weak_from_this();
    text_ = stage.textInput.add(
        [weak](platform::input::TextEvent& e) {
          if (auto self = weak.lock()) self->textInput(e);
        },
        kGrabPriority);
    // The key listeners keep the grab alive until the keys it holds back
    // are up.
    std::shared_ptr<KeyboardGrab> self = shared_from_this();
    down_ = stage.keyDown.add([self](KeyboardEvent& e) { self->keyDown(e); }, kGrabPriority);
    up_ = stage.keyUp.add([self](KeyboardEvent& e) { self->keyUp(e); }, kGrabPriority);
  }

  // May be called more than once, as active_ stops the second call. When Enter closed the dialog,
  // that key is still in held_ here, so the key listeners stay on to swallow its release; with
  // held_ empty they go at once.
  void stop() {
    if (!active_) return;
    active_ = false;
    onKey_ = nullptr;
    onText_ = nullptr;
    Stage::current().textInput.remove(std::exchange(text_, 0));
    leaveWhenFree();
  }

 private:
  void keyDown(KeyboardEvent& e) {
    if (!active_) {
      // Pressed again after the dialog: this press and its release are
      // the game's (a release lost to a change of window focus).
      held_.erase(e.keyCode);
      return leaveWhenFree();
    }
    // A key that repeats while it is down is entered once, so its one release clears it.
    held_.insert(e.keyCode);
    e.stopImmediatePropagation();
    if (onKey_) {
      // Called through a copy, because a key such as Escape can end the dialog, and stop then
      // clears onKey_ while the handler is still running.
      auto handler = onKey_;
      handler(e);
    }
  }
  void textInput(platform::input::TextEvent& e) {
    if (!active_) return;
    e.stopImmediatePropagation();
    if (onText_) {
      auto handler = onText_;
      handler(e.text);
    }
  }
  void keyUp(KeyboardEvent& e) {
    if (held_.erase(e.keyCode) == 0) return;
    e.stopImmediatePropagation();
    if (!active_) leaveWhenFree();
  }
  // Does its work only when the grab is stopped and no held key is left. Exchanging each id for 0
  // keeps a later call from removing the same listener twice.
  void leaveWhenFree() {
    if (active_ || !held_.empty()) return;
    Stage& stage = Stage::current();
    if (down_) stage.keyDown.remove(std::exchange(down_, 0));
    if (up_) stage.keyUp.remove(std::exchange(up_, 0));
  }

  KeyHandler onKey_;
  TextHandler onText_;
  std::set<int> held_;
  bool active_ = true;
  uint64_t down_ = 0, text_ = 0, up_ = 0;
};

void FileBrowser::construct(bool saving_, const std::string& defaultName,
                            std::vector<Ref<platform::files::FileFilter>> filters_,
                            const platform::files::DialogPlace& place_,
                            platform::files::FilePresenter::Answer answer) {
  FlxSubState::construct();
  saving = saving_;
  defaultName_ = defaultName;
  filters = std::move(filters_);
  place = place_;
  answer_ = std::move(answer);
}

FileBrowser::~FileBrowser() {
  // Dropped before it was ever shown (another sub-state was asked for over
  // it): the dialog ends as cancelled, so its file reference is free again.
  if (!answered_ && answer_) {
    answered_ = true;
    auto tell = std::move(answer_);
    tell({DialogAnswer::Kind::Cancelled, {}, {}, {}});
  }
  // After destroy has run there is nothing left to do here: grab_ is null and the listener id is
  // 0.
  if (grab_) grab_->stop();
  if (mouseUpListener_) Stage::current().mouseUp.remove(mouseUpListener_);
}

// Limits where a dialog that opens files may start: the content root, the save folder, or anything
// below them. A saving dialog is judged by writeRefusal instead.
bool FileBrowser::trustedPlace(const std::string& where) {
  if (where.empty()) return false;
  return within(where, contentRoot()) || within(where, saveFolder());
}

bool FileBrowser::bundledAsset(const std::string& file) { return within(file, contentRoot() / "assets"); }

// Returns the reason why a write is turned down, or an empty string when it may go ahead, which
// callers test with empty(). The save folder gets no exception here, so a dialog can start there
// to open a file but not to save one, unless that folder also lies under the game's own.
std::string FileBrowser::writeRefusal(const std::string& where, bool scripted) {
  if (!insideRoot(where))
    return "\"" + resolved(where).string() + "\" lies outside the game's folder: nothing is written there.";
  if (scripted && bundledAsset(where)) return "A mod's dialog writes nothing into the game's own \"assets\" folder.";
  return {};
}

// Takes the first folder that passes: the one asked for, the last one used, "content", then the
// content root. A refused request keeps its reason in refused while the search goes on, so create
// can show a fallback folder and still tell the player why. The requested folder need not exist,
// since openFolder copes with a missing one, but the last used one must.
FileBrowser::Start FileBrowser::startFolder(const platform::files::DialogPlace& place, bool saving) {
  const bool scripted = !place.keysConfirm;
  // Judged before it is looked at: nothing outside is touched.
  auto refusal = [&](const std::string& where) -> std::string {
    if (saving) return writeRefusal(where, scripted);
    if (!trustedPlace(where)) return "\"" + resolved(where).string() + "\" lies outside the game's folder.";
    if (scripted && bundledAsset(where)) return "A mod's dialog does not open in the game's own \"assets\" folder.";
    return {};
  };
  Start start;
  std::error_code ec;
  if (!place.folder.empty()) {
    start.refused = refusal(place.folder);
    if (start.refused.empty()) {
      start.folder = place.folder;
      return start;
    }
  }
  const std::string& last = FileReference::lastFolder;
  if (!last.empty() && refusal(last).empty() && fs::is_directory(last, ec)) {
    start.folder = last;
    return start;
  }
  const fs::path content = contentRoot() / "content";
  start.folder = fs::is_directory(content, ec) ? content.string() : contentRoot().string();
  return start;
}

void FileBrowser::create() {
  FlxSubState::create();
  if (FlxState* parent = _parentState.get()) {
    // Remembered so that finish gives the parent back its own setting, which may have been either
    // value.
    parentUpdated_ = parent->persistentUpdate;
    parent->persistentUpdate = false;
  }
  // The screen beneath keeps no keyboard while the dialog is open.
  if (text::FlxInputText::globalManager) text::FlxInputText::globalManager->setFocus(nullptr);
  Ref<FileBrowser> self(this);
  runtime::WeakRef<FileBrowser> weak(this);
  grab_ = std::make_shared<KeyboardGrab>();
  // Both handlers hold the dialog weakly, so a listener still on the stage does not keep it alive.
  grab_->start(
      [weak](const KeyboardEvent& e) {
        if (Ref<FileBrowser> b = weak.lock()) b->onKey(e);
      },
      [weak](const std::string& typed) {
        if (Ref<FileBrowser> b = weak.lock()) b->onText(typed);
      });
  // Before the buttons' own listeners: a press of OK or Replace counts as
  // the player's only while a release of the real mouse is under way.
  mouseUpListener_ = Stage::current().mouseUp.add(
      [weak](platform::input::MouseEvent&) {
        if (Ref<FileBrowser> b = weak.lock()) b->handReleased_ = true;
      },
      kGrabPriority);
  build();
  const Start start = startFolder(place, saving);
  openFolder(start.folder);
  std::string notice = start.refused;
  if (!place.keysConfirm)
    notice += std::string(notice.empty() ? "" : " ") +
              (saving ? "A mod asks to save a file: only a click on OK saves it."
                      : "A mod asks to open a file: only a click on OK opens it.");
  // Has to come after openFolder, which sets the message line itself and would wipe the notice.
  if (!notice.empty()) say(notice);
  if (saving) {
    nameField->set_hasFocus(true);
    // The caret counts UTF-16 units, not bytes: "é" is two bytes of UTF-8 but one unit, so the
    // string's size would put the caret past the end.
    nameField->set_caretIndex(int32_t(runtime::utf16::length(nameField->text)));
  }
}

void FileBrowser::build() {
  widgets = runtime::make<group::FlxTypedGroup>();
  auto add = [this](FlxBasic* widget) { widgets->add(widget); };
  const double px = std::floor((FlxG::width - WIDTH) / 2.0), py = std::floor((FlxG::height - HEIGHT) / 2.0);
  auto shade = runtime::make<FlxSprite>();
  shade->makeGraphic(FlxG::width, FlxG::height, 0x99000000, false, std::string("flixel-ui/shade"));
  add(shade.get());
  auto panel = runtime::make<FlxSprite>(px, py);
  panel->loadGraphic(Dynamic(FlxUIAssets::box(WIDTH, HEIGHT, FlxUIAssets::FACE)));
  add(panel.get());
  add(caption(px + 12, py + 8, WIDTH - 24, saving ? "Save file" : "Open file", 16).get());
  Ref<FileBrowser> self(this);
  runtime::WeakRef<FileBrowser> weak(this);
  // The click callback holds the dialog weakly. The dialog owns widgets and widgets the button, so
  // a strong reference back would close a ring that never frees itself.
  auto button = [&](double bx, double by, const char* label, std::function<void(FileBrowser&)> action) {
    auto b = runtime::make<FlxButton>(bx, by, std::string(label), runtime::makeFunction([weak, action](runtime::Args) {
      if (Ref<FileBrowser> browser = weak.lock()) action(*browser);
      return Dynamic();
    }));
    FlxUIAssets::skinButton(*b, 80, 20);
    if (text::FlxText* t = b->textLabel()) t->set_color(FlxUIAssets::TEXT);
    widgets->add(b.get());
    return b;
  };
  pathField = runtime::make<FlxUIInputText>(px + 12, py + 30, WIDTH - 24 - 90, std::string(), 8);
  pathField->broadcastToFlxUI = false;
  add(pathField.get());
  newFolderButton = button(px + WIDTH - 92, py + 27, "New folder", [](FileBrowser& b) {
    if (b.clickedByHand(b.newFolderButton.get())) b.makeFolder();
  });
  // The rows are a fixed set of buttons in front of a longer list. Each callback adds firstShown
  // at the time of the click, so with firstShown at 3 the top row activates entry 3.
  for (int32_t i = 0; i < ROWS; ++i) {
    auto row = runtime::make<FlxButton>(px + 12, py + 52 + i * ROW_HEIGHT, std::string(), runtime::makeFunction([weak, i](runtime::Args) {
      if (Ref<FileBrowser> b = weak.lock()) b->activate(b->firstShown + i);
      return Dynamic();
    }));
    FlxUIAssets::skinButton(*row, WIDTH - 24, ROW_HEIGHT, FlxUIAssets::LIST, FlxUIAssets::LIST_HOVER);
    if (text::FlxText* t = row->textLabel()) {
      t->set_alignment(std::string(text::FlxTextAlign::LEFT));
      t->set_color(FlxUIAssets::TEXT);
      t->set_fieldWidth(WIDTH - 40);
    }
    for (math::FlxPoint& offset : row->labelOffsets) offset->set(6, 5);
    row->labelAlphas = {1, 1, 1, 0.5};
    rows.push_back(row);
    add(row.get());
  }
  const double bottom = py + 52 + ROWS * ROW_HEIGHT + 10;
  // Made in both modes but put on screen only when saving, so code that uses it has to look at
  // saving first, as typingField does.
  nameField = runtime::make<FlxUIInputText>(px + 80, bottom, WIDTH - 92, defaultName_, 8);
  nameField->broadcastToFlxUI = false;
  if (saving) {
    add(caption(px + 12, bottom + 1, 66, "File name:").get());
    add(nameField.get());
  }
  messageText = caption(px + 12, bottom + 24, WIDTH - 24, "", 8, 0xFFB00000);
  add(messageText.get());
  okButton = button(px + WIDTH - 184, py + HEIGHT - 32, "OK", [](FileBrowser& b) {
    if (b.clickedByHand(b.okButton.get())) b.confirm(true);
  });
  cancelButton = button(px + WIDTH - 92, py + HEIGHT - 32, "Cancel", [](FileBrowser& b) { b.cancel(); });
  // Above the screen's own cameras, whatever they scroll to.
  if (FlxG::cameras && !FlxG::cameras->list.empty()) {
    const CameraList top{FlxG::cameras->list.back()};
    for (const Ref<FlxBasic>& member : widgets->members) {
      member->set_cameras(&top);
      if (auto* sprite = dynamic_cast<FlxSprite*>(member.get())) sprite->scrollFactor->set(0, 0);
    }
  }
}

// Tells a real click from a button callback set off in another way. handReleased_ is raised by the
// mouseUp listener and dropped in update, so a callback run outside a release gets false. The
// mouse must also be over the button as placed by the camera that shows it.
bool FileBrowser::clickedByHand(const FlxButton* button) const {
  if (!handReleased_ || !button || !FlxG::mouse) return false;
  // Only where the player sees the dialog: a camera a script hid or faded
  // shows something else under the mouse.
  FlxCamera* camera = const_cast<FlxButton*>(button)->getDefaultCamera();
  if (!camera || !camera->visible || !camera->exists || camera->alpha < 0.5) return false;
  return FlxG::mouse->overlaps(const_cast<FlxButton*>(button), camera);
}

// Without filters every name passes. Otherwise one matching filter is enough, and null entries in
// the list are passed over.
bool FileBrowser::admitted(const std::string& name) const {
  if (filters.empty()) return true;
  return std::any_of(filters.begin(), filters.end(), [&](const auto& f) { return f && f->admits(name); });
}

// Reads the target into local lists and changes folder, entries and selection only afterwards, so
// a folder that cannot be read leaves the old list standing and puts the old path back in the path
// line. A missing folder is no failure: it opens as a list with no files, and its ".." row leads
// out.
void FileBrowser::openFolder(const std::string& target) {
  const fs::path where = resolved(fs::path(target));
  std::vector<Entry> folders, files;
  std::error_code ec;
  const bool missing = !fs::exists(where, ec);
  if (!missing) {
    fs::directory_iterator it(where, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
      say("Cannot open " + where.string() + ": " + ec.message());
      if (pathField) pathField->set_text(folder);
      return;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      const std::string name = it->path().filename().string();
      if (name.empty() || name.front() == '.') continue;
      // The type checks have their own error code, so an entry whose type cannot be read is
      // skipped without ending the loop through ec.
      std::error_code kind;
      if (it->is_directory(kind)) {
        folders.push_back({Entry::Kind::Folder, name});
      } else if (it->is_regular_file(kind) && admitted(name)) {
        files.push_back({Entry::Kind::File, name});
      }
    }
  }
  // Case is ignored within each list, and folders and files are sorted apart, so the folder "Zoo"
  // still comes before the file "apple.txt".
  auto byName = [](const Entry& a, const Entry& b) { return lower(a.name) < lower(b.name); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  folder = where.string();
  // A pending overwrite was agreed for a file in the old folder; left standing, confirm would pair
  // its name with the new folder.
  keepReplacing(false);
  entries.clear();
  // A file system root is its own parent, so it gets no ".." row.
  if (where.has_parent_path() && where.parent_path() != where) entries.push_back({Entry::Kind::Parent, ".."});
  entries.insert(entries.end(), folders.begin(), folders.end());
  entries.insert(entries.end(), files.begin(), files.end());
  chosen = -1;
  firstShown = 0;
  if (pathField) {
    pathField->set_text(folder);
    pathField->set_caretIndex(int32_t(runtime::utf16::length(folder)));
  }
  say(missing && saving ? "This folder does not exist yet: saving here makes it." : "");
  refreshRows();
}

// A relative path starts from the shown folder, and an absolute one replaces it, which is how the
// path operator joins them: from "/game/content", typing "../mods" leads to "/game/mods". Nothing
// is created here.
void FileBrowser::goTo(const std::string& typed) {
  if (typed.empty()) return;
  const fs::path target = resolved(fs::path(folder) / typed);
  std::error_code ec;
  if (fs::is_directory(target, ec)) return openFolder(target.string());
  say("No folder " + target.string() + ": click New folder to make it.");
}

void FileBrowser::makeFolder() {
  const std::string typed = pathField ? pathField->text : std::string();
  const fs::path target = resolved(fs::path(folder) / typed);
  // Judged before anything is looked at there.
  if (const std::string refused = writeRefusal(target.string(), !place.keysConfirm); !refused.empty())
    return say(refused);
  std::error_code ec;
  // Text that still points at the shown folder names nothing new. The exception is a shown folder
  // that does not exist yet: then the call goes on and makes it.
  if (typed.empty() || target == resolved(fs::path(folder))) {
    if (fs::exists(target, ec)) return say("Type the new folder's name in the folder line first.");
  }
  if (fs::is_directory(target, ec)) return openFolder(target.string());
  if (fs::exists(target, ec)) return say("\"" + target.string() + "\" is a file.");
  // Creates missing parents as well, so "a/b/c" can be made in one go.
  fs::create_directories(target, ec);
  if (ec) return say("Cannot make " + target.string() + ": " + ec.message());
  openFolder(target.string());
}

// Has to run after each change to entries, firstShown or chosen, as the rows keep no link to the
// list. Rows past the end are hidden and made inactive, and their labels are hidden separately.
void FileBrowser::refreshRows() {
  for (int32_t i = 0; i < ROWS; ++i) {
    FlxButton& row = *rows[size_t(i)];
    const int32_t index = firstShown + i;
    const bool shown = index < int32_t(entries.size());
    row.visible = row.active = shown;
    if (text::FlxText* t = row.textLabel()) t->visible = shown;
    if (!shown) continue;
    const Entry& e = entries[size_t(index)];
    row.set_text(e.kind == Entry::Kind::File ? e.name : e.name + "/");
    const uint32_t fill = index == chosen ? FlxUIAssets::LIST_HOVER : FlxUIAssets::LIST;
    FlxUIAssets::skinButton(row, WIDTH - 24, ROW_HEIGHT, fill, FlxUIAssets::LIST_HOVER);
  }
}

void FileBrowser::scroll(int32_t by) {
  // The largest offset that still fills all rows: ROWS + 5 entries give 5, while ROWS entries or
  // fewer give 0 and the list stays put.
  const int32_t last = std::max(int32_t(entries.size()) - ROWS, 0);
  firstShown = std::clamp(firstShown + by, 0, last);
  refreshRows();
}

// Clamps the index, so Up on the first entry and Down on the last change nothing, and moves the
// list just far enough to show the choice: from the top, choosing entry ROWS + 2 sets firstShown
// to 3. When saving, a file's name is also copied into the name line, but a folder's is not.
void FileBrowser::choose(int32_t index) {
  if (entries.empty()) return;
  chosen = std::clamp(index, 0, int32_t(entries.size()) - 1);
  if (chosen < firstShown) firstShown = chosen;
  if (chosen >= firstShown + ROWS) firstShown = chosen - ROWS + 1;
  const Entry& e = entries[size_t(chosen)];
  if (saving && e.kind == Entry::Kind::File) nameField->set_text(e.name);
  refreshRows();
}

// A folder opens at the first click, while a file is chosen by one click and confirmed by the
// next. An index outside the list is ignored.
void FileBrowser::activate(int32_t index) {
  if (index < 0 || index >= int32_t(entries.size())) return;
  const Entry e = entries[size_t(index)];
  if (e.kind == Entry::Kind::Parent) return openFolder(fs::path(folder).parent_path().string());
  if (e.kind == Entry::Kind::Folder) return openFolder((fs::path(folder) / e.name).string());
  // A second click on the chosen file is OK, as the mouse gives it.
  if (index == chosen) return confirm(clickedByHand(rows[size_t(index - firstShown)].get()));
  choose(index);
}

void FileBrowser::say(const std::string& message) {
  if (messageText) messageText->set_text(message);
}

// Ends the dialog when all it needs is there, else says what is missing and stays open. byMouse
// may be true only after clickedByHand has agreed, as a script's dialog rests on that alone.
// Saving over an existing file takes two calls: the first stores the name in replacing and
// relabels the button, the second answers.
void FileBrowser::confirm(bool byMouse) {
  if (answered_) return;
  if (!byMouse && !place.keysConfirm)
    return say(saving ? "A mod asks to save a file: only a click on OK saves it."
                      : "A mod asks to open a file: only a click on OK opens it.");
  // Answers with the stored name, the one the question was about, whatever the name line reads by
  // now. Enter is enough to replace an ordinary file if keys may confirm, but a file under
  // "assets" needs the mouse.
  if (!replacing.empty()) {
    if (replacingAsset_ && !byMouse)
      return say("\"" + replacing + "\" is one of the game's own files: click Replace to overwrite it.");
    return finish({DialogAnswer::Kind::Chosen, folder, replacing, {}});
  }
  if (!saving) {
    if (chosen < 0 || chosen >= int32_t(entries.size())) return say("Choose a file first.");
    // A chosen folder or ".." is opened instead. activate returns from those two cases before its
    // own call to confirm, so the two do not loop.
    if (entries[size_t(chosen)].kind != Entry::Kind::File) return activate(chosen);
    return finish({DialogAnswer::Kind::Chosen, folder, entries[size_t(chosen)].name, {}});
  }
  const std::string name = nameField->text;
  if (!FileReference::isBareName(name))
    return say("Type a plain file name: not empty, no \"/\" or \"\\\", not \"..\".");
  const fs::path target = fs::path(folder) / name;
  // The file too: one that is a link leads where its target is.
  if (std::string refused = writeRefusal(folder, !place.keysConfirm); !refused.empty()) return say(refused);
  if (std::string refused = writeRefusal(target.string(), !place.keysConfirm); !refused.empty())
    return say(refused);
  std::error_code ec;
  if (fs::is_directory(target, ec)) return say("\"" + name + "\" is a folder.");
  if (fs::exists(target, ec)) {
    keepReplacing(true);
    replacing = name;
    // Judged now and remembered, because the second confirm returns before target is built again.
    replacingAsset_ = bundledAsset(target.string());
    return say(replacingAsset_
                   ? "\"" + name + "\" is one of the game's own files. Click Replace to overwrite it; Cancel keeps it."
                   : "\"" + name + "\" already exists. Replace it? Cancel keeps it.");
  }
  finish({DialogAnswer::Kind::Chosen, folder, name, {}});
}

// Goes back one stage at a time: a pending overwrite is only withdrawn, and the next cancel ends
// the dialog.
void FileBrowser::cancel() {
  if (replacing.empty()) return finish({DialogAnswer::Kind::Cancelled, {}, {}, {}});
  keepReplacing(false);
  say("");
}

// With true it only relabels the button, and confirm fills in replacing itself. With false it
// forgets the pending overwrite and brings back "OK".
void FileBrowser::keepReplacing(bool keep) {
  if (!keep) {
    replacing.clear();
    replacingAsset_ = false;
  }
  if (okButton) okButton->set_text(keep ? "Replace" : "OK");
}

// answered_ is set first, so that a destroy following from close, which calls finish again, gives
// no second answer. The callback is moved to a local and called last, when the keyboard is let go
// and the parent has its setting back, so it no longer depends on this object's members.
void FileBrowser::finish(const DialogAnswer& answer, bool closing) {
  if (answered_) return;
  answered_ = true;
  if (grab_) grab_->stop();
  if (FlxState* parent = _parentState.get()) parent->persistentUpdate = parentUpdated_;
  if (nameField) nameField->set_hasFocus(false);
  if (pathField) pathField->set_hasFocus(false);
  auto tell = std::move(answer_);
  if (closing) close();
  if (tell) tell(answer);
}

FlxUIInputText* FileBrowser::typingField() const {
  if (saving && nameField && nameField->hasFocus) return nameField.get();
  if (pathField && pathField->hasFocus) return pathField.get();
  return nullptr;
}

// Gets the presses the grab took from the stage. Those with no meaning for the dialog fall through
// to the focused text line, if there is one.
void FileBrowser::onKey(const KeyboardEvent& event) {
  if (answered_) return;
  FlxUIInputText* field = typingField();
  switch (event.keyCode) {
    case Key::ESCAPE:
      return cancel();
    case Key::ENTER:
      // Enter in the path line goes to the typed folder. Elsewhere it confirms as a key, which a
      // script's dialog turns down.
      if (field && field == pathField.get()) return goTo(pathField->text);
      return confirm(false);
    case Key::TAB: {
      // Moves from the path line to the name line and back when saving. When opening, or with no
      // line focused, it leads to the path line.
      FlxUIInputText* next = field == pathField.get() && saving ? nameField.get() : pathField.get();
      next->set_hasFocus(true);
      next->set_caretIndex(int32_t(runtime::utf16::length(next->text)));
      return;
    }
    case Key::UP:
      return choose(chosen < 0 ? 0 : chosen - 1);
    case Key::DOWN:
      return choose(chosen + 1);
    case Key::BACKSPACE:
      // Backspace goes up a folder only while no text line has the focus; in a line it is an edit
      // and reaches the field below. openFolder puts ".." first, so looking at the front entry is
      // enough.
      if (!field) {
        if (!entries.empty() && entries.front().kind == Entry::Kind::Parent) activate(0);
        return;
      }
      break;
    default:
      break;
  }
  if (field) field->onKeyDown(event);
}

void FileBrowser::onText(const std::string& typed) {
  if (answered_) return;
  // onKey deals with Enter, so the line break it may also send as text is kept out of the fields.
  if (typed == "\r" || typed == "\n") return;
  if (FlxUIInputText* field = typingField()) field->onTextInput(typed);
}

void FileBrowser::update(double elapsed) {
  FlxSubState::update(elapsed);
  if (widgets) widgets->update(elapsed);
  // Dropped only after the widgets have updated, so a button that fires during this update still
  // sees the release. Left set, it would let a later callback without a click pass for one.
  handReleased_ = false;
  if (answered_) return;
  // Negated because a wheel turned up counts as positive, and moving up the list means a smaller
  // firstShown.
  if (FlxG::mouse && FlxG::mouse->wheel != 0) scroll(-FlxG::mouse->wheel);
}

void FileBrowser::draw() {
  FlxSubState::draw();
  // Drawn after the base, so the dialog covers whatever else the sub-state shows.
  if (widgets) widgets->draw();
}

// finish comes first, while the parent and the text lines it touches are still there, and does
// nothing if an answer was already given. It is told not to close, as the sub-state is already
// being taken down.
void FileBrowser::destroy() {
  // Dropped without an answer (the screen went away): the dialog ends as
  // cancelled, so its file reference is free again.
  finish({DialogAnswer::Kind::Cancelled, {}, {}, {}}, false);
  if (grab_) grab_->stop();
  grab_.reset();
  // The id becomes 0 so that the destructor does not remove the listener a second time.
  if (mouseUpListener_) Stage::current().mouseUp.remove(std::exchange(mouseUpListener_, 0));
  FlxSubState::destroy();
  if (widgets) widgets->destroy();
  widgets = nullptr;
  rows.clear();
  nameField = nullptr;
  pathField = nullptr;
  messageText = nullptr;
  okButton = cancelButton = newFolderButton = nullptr;
}

// Scripts may look at the dialog, never answer it or move it.
RUNTIME_REGISTER() {
  // No constructor is registered, and the two getters have no setters, so through this binding
  // both values are read-only.
  runtime::ClassBuilder<FileBrowser>("flixel.addons.ui.FileBrowser", "flixel.FlxSubState")
      .getter("folder", &FileBrowser::get_folder)
      .getter("saving", &FileBrowser::get_saving);
}

}  // namespace flixel::addons::ui
