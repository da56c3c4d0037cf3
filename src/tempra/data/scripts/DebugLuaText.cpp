/*
 * Shows a message that removes itself. Construction lays out the text and stores a weak link to
 * the group. Each update then takes the elapsed time off disableTime, which drives both the fade
 * and the final removal.
 */
#include "tempra/data/scripts/DebugLuaText.h"

#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "runtime/Bind.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"

namespace tempra::data::scripts {

using flixel::text::FlxTextBorderStyle;

std::string DebugLuaText::scriptFont() {
  const std::string mod = Paths::modFolders(std::string("fonts/vcr.ttf"));
  return ContentFiles::exists(mod) ? mod : "assets/fonts/vcr.ttf";
}

void DebugLuaText::construct(const std::string& text, flixel::group::FlxTypedGroup* group, uint32_t textColor) {
  disableTime = 6.0;
  parentGroup = group;
  FlxText::construct(10, 10, 0, text, 16);
  setFormat(scriptFont(), 16, 0xFFFFFFFF, std::string("left"), FlxTextBorderStyle::of(FlxTextBorderStyle::OUTLINE),
            0xFF000000);
  scrollFactor->set(0, 0);
  set_borderSize(1);
  // The format is white, so the caller's colour is applied afterwards.
  set_color(textColor);
}

void DebugLuaText::update(double elapsed) {
  FlxSprite::update(elapsed);
  disableTime -= elapsed;
  if (disableTime <= 0) {
    // Leaving the group may drop the last reference to this line; keep holds the object alive
    // until destroy has finished.
    runtime::Ref<DebugLuaText> keep(this);
    kill();
    if (auto* group = parentGroup.get()) group->remove(this);
    destroy();
    return;
  }
  // The seconds left serve directly as alpha: 0.25 s left gives 0.25.
  if (disableTime < 1) set_alpha(disableTime);
}

RUNTIME_REGISTER() {
  using D = DebugLuaText;
  runtime::ClassBuilder<D>("tempra.data.scripts.DebugLuaText", "flixel.text.FlxText")
      .constructor<std::string, flixel::group::FlxTypedGroup*, uint32_t>(
          {runtime::Dynamic(""), runtime::Dynamic(), runtime::Dynamic(static_cast<double>(0xFFFFFFFFu))})
      .field("disableTime", &D::disableTime)
      .property("parentGroup", &D::get_parentGroup, &D::set_parentGroup);
}

}  // namespace tempra::data::scripts
