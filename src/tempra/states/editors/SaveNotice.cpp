/*
 * Keeps one message group on the current state and uses it again for each new message. show finds
 * or makes the group, moves it to the end of the state's list, sets its words and colour, lays it
 * out and restarts its age; update then counts the age up, fades box and text together and kills
 * the group when its time is over. A killed notice stays in the state's list, which is why showing
 * tests exists and show revives what it finds.
 */
#include "tempra/states/editors/SaveNotice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/FlxState.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/utils/CameraUtil.h"

namespace tempra::states::editors {

namespace fs = std::filesystem;
using flixel::FlxG;

namespace {

constexpr uint32_t kSavedColour = 0xFFFFFFFF, kFailedColour = 0xFFFF8A80;
constexpr int kPadding = 10;
// Above the bottom bars the editors keep their buttons in.
constexpr double kFootGap = 110;

flixel::FlxState* screen() { return FlxG::get_state(); }

}  // namespace

void SaveNotice::construct() {
  FlxTypedGroup::construct();
  box_ = runtime::make<flixel::FlxSprite>();
  text_ = runtime::make<flixel::text::FlxText>(0, 0, 0, std::string(), 16);
  text_->setFormat(Paths::font("vcr.ttf"), 16, kSavedColour, std::string("center"));
  // The box is added first so the text is drawn over it; a scroll factor of 0 pins both to the
  // screen.
  for (flixel::FlxSprite* part : {box_.get(), static_cast<flixel::FlxSprite*>(text_.get())}) {
    part->scrollFactor->set(0, 0);
    add(part);
  }
}

SaveNotice* SaveNotice::showing() {
  flixel::FlxState* state = screen();
  if (!state) return nullptr;
  for (const auto& member : state->members)
    if (auto* notice = dynamic_cast<SaveNotice*>(member.get()); notice && notice->exists) return notice;
  return nullptr;
}

SaveNotice* SaveNotice::show(const std::string& words, bool failed) {
  flixel::FlxState* state = screen();
  if (!state) return nullptr;
  runtime::Ref<SaveNotice> notice;
  // The Ref keeps the notice alive while it is out of the state's list. A killed one is taken too.
  for (const auto& member : state->members)
    if (auto* found = dynamic_cast<SaveNotice*>(member.get())) notice = runtime::Ref<SaveNotice>(found);
  // Last in the screen's list, so drawn over the rest of it.
  if (notice) state->remove(notice.get(), true);
  if (!notice) notice = runtime::make<SaveNotice>();
  state->add(notice.get());
  // Undoes the kill that ended the last showing; without it the group would be neither updated nor
  // drawn.
  notice->revive();
  notice->failed = failed;
  notice->age_ = 0;
  notice->text_->set_color(failed ? kFailedColour : kSavedColour);
  // The words must be in before place, which measures them.
  notice->text_->set_text(words);
  notice->place();
  notice->fade(1);
  return notice.get();
}

// Width 0 lets the text take its natural width, which is then measured. On a screen 1280 wide,
// text over 1240 is wrapped at 1220, and the box around it is at most 1240.
void SaveNotice::place() {
  // A long folder may not fit the screen on one line: the line then wraps.
  text_->set_fieldWidth(0);
  if (text_->get_width() > FlxG::width - 4 * kPadding) text_->set_fieldWidth(FlxG::width - 6 * kPadding);
  const double w = text_->get_width() + 2 * kPadding, h = text_->get_height() + 2 * kPadding;
  box_->makeGraphic(int32_t(std::ceil(w)), int32_t(std::ceil(h)), 0xC0000000);
  // Centred across, with its lower edge 110 above the foot: on a screen 720 high a box 40 high
  // starts at 570.
  box_->setPosition(std::floor((FlxG::width - w) / 2), std::floor(FlxG::height - kFootGap - h));
  text_->setPosition(box_->x + kPadding, box_->y + kPadding);
  // On the topmost camera: over whatever the editor's own cameras show.
  if (runtime::Ref<flixel::FlxCamera> top = utils::CameraUtil::get_lastCamera()) {
    const flixel::CameraList list{top};
    box_->set_cameras(&list);
    text_->set_cameras(&list);
  }
}

void SaveNotice::fade(double alpha) {
  box_->set_alpha(alpha);
  text_->set_alpha(alpha);
}

void SaveNotice::update(double elapsed) {
  FlxTypedGroup::update(elapsed);
  age_ += elapsed;
  // Leaves before the fade, so alpha never goes below 0. At age 3.25 the line below gives 1 - 0.25
  // / 0.5 = 0.5.
  if (age_ >= SHOWN + FADE) return kill();
  fade(age_ <= SHOWN ? 1 : 1 - (age_ - SHOWN) / FADE);
}

const std::string& SaveNotice::words() const { return text_->text; }

// With the root at /game, /game/mods/weeks/a.json reads "Saved a.json in mods/weeks". A folder
// outside the root keeps its full path.
std::string SaveNotice::savedWords(const std::string& path) {
  const fs::path file(path);
  const std::string& root = flixel::system::frontEnds::AssetFrontEnd::contentRoot();
  std::error_code ec;
  const fs::path base = root.empty() ? fs::current_path(ec) : fs::path(root);
  fs::path folder = file.parent_path().lexically_normal();
  // Named from the content root when it lies inside it, as the game names
  // its files.
  const fs::path inside = folder.lexically_relative(fs::weakly_canonical(base, ec));
  // Empty means the two paths have no relative form, as with a relative folder against an absolute
  // root; a leading ".." means the folder lies outside.
  if (!inside.empty() && *inside.begin() != "..") folder = inside;
  return "Saved " + file.filename().string() + " in " + folder.string();
}

std::string SaveNotice::failedWords(const std::string& reason) {
  return "Not saved: " + (reason.empty() ? std::string("the file could not be written") : reason);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<SaveNotice>("tempra.states.editors.SaveNotice", "flixel.group.FlxTypedGroup")
      .field("failed", &SaveNotice::failed);
}

}  // namespace tempra::states::editors
