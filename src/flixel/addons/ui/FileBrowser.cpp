#include "flixel/addons/ui/FileBrowser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/addons/ui/FlxUIAssets.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/text/FlxInputTextManager.h"
#include "flixel/text/FlxTextAlign.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/files/FileReference.h"
#include "platform/system/Storage.h"
#include "runtime/Bind.h"
#include "runtime/Utf16.h"

namespace flixel::addons::ui {

namespace fs = std::filesystem;
using flixel::ui::FlxButton;
using platform::files::DialogAnswer;
using platform::files::FileReference;
using runtime::Dynamic;
using runtime::Ref;

namespace {

const std::vector<int32_t> kEscape{27}, kEnter{13}, kUp{38}, kDown{40}, kBackspace{8};

bool pressed(const std::vector<int32_t>& keys) { return FlxG::keys && FlxG::keys->anyJustPressed(keys); }

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

Ref<text::FlxText> caption(double x, double y, double width, const std::string& text, int32_t size = 8,
                           uint32_t colour = FlxUIAssets::TEXT) {
  auto t = runtime::make<text::FlxText>(x, y, width, text);
  t->setFormat(std::nullopt, size, colour);
  return t;
}

}  // namespace

void FileBrowser::construct(bool saving_, const std::string& defaultName,
                            std::vector<Ref<platform::files::FileFilter>> filters_,
                            platform::files::FilePresenter::Answer answer) {
  FlxSubState::construct();
  saving = saving_;
  defaultName_ = defaultName;
  filters = std::move(filters_);
  answer_ = std::move(answer);
}

std::string FileBrowser::startFolder() {
  std::error_code ec;
  const std::string& last = FileReference::lastFolder;
  if (!last.empty() && fs::is_directory(last, ec)) return last;
  try {
    return platform::system::Storage::applicationStorageDirectory(
        util::_FlxSave::FlxSharedObject::applicationCompany, util::_FlxSave::FlxSharedObject::applicationFile);
  } catch (const std::exception&) {
    return fs::current_path(ec).string();
  }
}

void FileBrowser::create() {
  FlxSubState::create();
  if (FlxState* parent = _parentState.get()) {
    parentUpdated_ = parent->persistentUpdate;
    parent->persistentUpdate = false;
  }
  // The screen beneath keeps no keyboard while the dialog is open.
  if (text::FlxInputText::globalManager) text::FlxInputText::globalManager->setFocus(nullptr);
  build();
  openFolder(startFolder());
  if (saving) {
    nameField->set_hasFocus(true);
    nameField->set_caretIndex(int32_t(runtime::utf16::length(nameField->text)));
  }
}

void FileBrowser::build() {
  const double px = std::floor((FlxG::width - WIDTH) / 2.0), py = std::floor((FlxG::height - HEIGHT) / 2.0);
  auto shade = runtime::make<FlxSprite>();
  shade->makeGraphic(FlxG::width, FlxG::height, 0x99000000, false, std::string("flixel-ui/shade"));
  add(shade.get());
  auto panel = runtime::make<FlxSprite>(px, py);
  panel->loadGraphic(Dynamic(FlxUIAssets::box(WIDTH, HEIGHT, FlxUIAssets::FACE)));
  add(panel.get());
  add(caption(px + 12, py + 10, WIDTH - 24, saving ? "Save file" : "Open file", 16).get());
  folderText = caption(px + 12, py + 34, WIDTH - 24, "");
  add(folderText.get());
  Ref<FileBrowser> self(this);
  for (int32_t i = 0; i < ROWS; ++i) {
    auto row = runtime::make<FlxButton>(px + 12, py + 50 + i * ROW_HEIGHT, std::string(), runtime::makeFunction([self, i](runtime::Args) {
      self->activate(self->firstShown + i);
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
  const double bottom = py + 50 + ROWS * ROW_HEIGHT + 10;
  nameField = runtime::make<FlxUIInputText>(px + 80, bottom, WIDTH - 92, defaultName_, 8);
  nameField->broadcastToFlxUI = false;
  // Enter in the field is OK, from its own key event.
  nameField->callback = runtime::makeFunction([self](runtime::Args args) {
    if (args.size() > 1 && args[1].toString() == FlxUIInputText::ENTER_ACTION) self->ok();
    return Dynamic();
  });
  if (saving) {
    add(caption(px + 12, bottom + 1, 66, "File name:").get());
    add(nameField.get());
  }
  messageText = caption(px + 12, bottom + 24, WIDTH - 24, "", 8, 0xFFB00000);
  add(messageText.get());
  auto button = [&](double bx, const char* label, void (FileBrowser::*action)()) {
    auto b = runtime::make<FlxButton>(bx, py + HEIGHT - 32, std::string(label), runtime::makeFunction([self, action](runtime::Args) {
      ((*self).*action)();
      return Dynamic();
    }));
    FlxUIAssets::skinButton(*b, 80, 20);
    if (text::FlxText* t = b->textLabel()) t->set_color(FlxUIAssets::TEXT);
    add(b.get());
    return b;
  };
  okButton = button(px + WIDTH - 184, "OK", &FileBrowser::ok);
  cancelButton = button(px + WIDTH - 92, "Cancel", &FileBrowser::cancel);
  // Above the screen's own cameras, whatever they scroll to.
  if (FlxG::cameras && !FlxG::cameras->list.empty()) {
    const CameraList top{FlxG::cameras->list.back()};
    forEach([&](FlxBasic* member) {
      member->set_cameras(&top);
      if (auto* sprite = dynamic_cast<FlxSprite*>(member)) sprite->scrollFactor->set(0, 0);
    });
  }
}

bool FileBrowser::admitted(const std::string& name) const {
  if (filters.empty()) return true;
  return std::any_of(filters.begin(), filters.end(), [&](const auto& f) { return f && f->admits(name); });
}

void FileBrowser::openFolder(const std::string& target) {
  std::error_code ec;
  fs::path where = fs::weakly_canonical(fs::path(target), ec);
  if (ec) where = fs::path(target);
  std::vector<Entry> folders, files;
  fs::directory_iterator it(where, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    say("Cannot open " + where.string() + ": " + ec.message());
    return;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code kind;
    if (it->is_directory(kind)) {
      folders.push_back({Entry::Kind::Folder, name});
    } else if (it->is_regular_file(kind) && admitted(name)) {
      files.push_back({Entry::Kind::File, name});
    }
  }
  auto byName = [](const Entry& a, const Entry& b) { return lower(a.name) < lower(b.name); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  folder = where.string();
  entries.clear();
  if (where.has_parent_path() && where.parent_path() != where) entries.push_back({Entry::Kind::Parent, ".."});
  entries.insert(entries.end(), folders.begin(), folders.end());
  entries.insert(entries.end(), files.begin(), files.end());
  chosen = -1;
  firstShown = 0;
  folderText->set_text(folder);
  say("");
  refreshRows();
}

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
  const int32_t last = std::max(int32_t(entries.size()) - ROWS, 0);
  firstShown = std::clamp(firstShown + by, 0, last);
  refreshRows();
}

void FileBrowser::choose(int32_t index) {
  if (entries.empty()) return;
  chosen = std::clamp(index, 0, int32_t(entries.size()) - 1);
  if (chosen < firstShown) firstShown = chosen;
  if (chosen >= firstShown + ROWS) firstShown = chosen - ROWS + 1;
  const Entry& e = entries[size_t(chosen)];
  if (saving && e.kind == Entry::Kind::File) nameField->set_text(e.name);
  refreshRows();
}

void FileBrowser::activate(int32_t index) {
  if (index < 0 || index >= int32_t(entries.size())) return;
  const Entry e = entries[size_t(index)];
  if (e.kind == Entry::Kind::Parent) return openFolder(fs::path(folder).parent_path().string());
  if (e.kind == Entry::Kind::Folder) return openFolder((fs::path(folder) / e.name).string());
  // A second click on the chosen file is OK.
  if (index == chosen) return ok();
  choose(index);
}

void FileBrowser::say(const std::string& message) {
  if (messageText) messageText->set_text(message);
}

void FileBrowser::ok() {
  if (!replacing.empty()) return finish({DialogAnswer::Kind::Chosen, folder, replacing, {}});
  if (!saving) {
    if (chosen < 0 || chosen >= int32_t(entries.size())) return say("Choose a file first.");
    if (entries[size_t(chosen)].kind != Entry::Kind::File) return activate(chosen);
    return finish({DialogAnswer::Kind::Chosen, folder, entries[size_t(chosen)].name, {}});
  }
  const std::string name = nameField->text;
  if (!FileReference::isBareName(name))
    return say("Type a plain file name: not empty, no \"/\" or \"\\\", not \"..\".");
  std::error_code ec;
  const fs::path target = fs::path(folder) / name;
  if (fs::is_directory(target, ec)) return say("\"" + name + "\" is a folder.");
  if (fs::exists(target, ec)) {
    replacing = name;
    okButton->set_text("Replace");
    return say("\"" + name + "\" already exists. Replace it? Cancel keeps it.");
  }
  finish({DialogAnswer::Kind::Chosen, folder, name, {}});
}

void FileBrowser::cancel() {
  if (replacing.empty()) return finish({DialogAnswer::Kind::Cancelled, {}, {}, {}});
  replacing.clear();
  okButton->set_text("OK");
  say("");
}

void FileBrowser::finish(const DialogAnswer& answer, bool closing) {
  if (answered_) return;
  answered_ = true;
  if (FlxState* parent = _parentState.get()) parent->persistentUpdate = parentUpdated_;
  if (nameField) nameField->set_hasFocus(false);
  auto tell = std::move(answer_);
  if (closing) close();
  if (tell) tell(answer);
}

void FileBrowser::update(double elapsed) {
  FlxSubState::update(elapsed);
  if (answered_) return;
  if (pressed(kEscape)) return cancel();
  if (pressed(kEnter) && !(saving && nameField->hasFocus)) return ok();
  if (pressed(kUp)) choose(chosen < 0 ? 0 : chosen - 1);
  if (pressed(kDown)) choose(chosen + 1);
  if (pressed(kBackspace) && !(saving && nameField->hasFocus) && !entries.empty() &&
      entries.front().kind == Entry::Kind::Parent)
    activate(0);
  if (FlxG::mouse && FlxG::mouse->wheel != 0) scroll(-FlxG::mouse->wheel);
}

void FileBrowser::destroy() {
  // Dropped without an answer (the screen went away): the dialog ends as
  // cancelled, so its file reference is free again.
  finish({DialogAnswer::Kind::Cancelled, {}, {}, {}}, false);
  FlxSubState::destroy();
  rows.clear();
  if (nameField) nameField->callback = nullptr;
  nameField = nullptr;
  folderText = messageText = nullptr;
  okButton = cancelButton = nullptr;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FileBrowser>("flixel.addons.ui.FileBrowser", "flixel.FlxSubState")
      .field("folder", &FileBrowser::folder)
      .field("saving", &FileBrowser::saving)
      .method("openFolder", &FileBrowser::openFolder)
      .method("ok", &FileBrowser::ok)
      .method("cancel", &FileBrowser::cancel);
}

}  // namespace flixel::addons::ui
