// The chart editor's Visuals tab: the background gradient, the grid's two
// cell colours and the panel's tint, kept in the preferences, and named
// presets of all of them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "extensions/FlxUIInputTextEx.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/util/FlxGradient.h"
#include "runtime/Map.h"
#include "runtime/Trace.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/states/editors/ChartEntries.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/states/substates/Prompt.h"

namespace tempra::states::editors {

using chart_entries::bound;

using data::ClientPrefs;
using flixel::FlxG;
using flixel::text::FlxText;
using flixel::ui::FlxButton;
using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// The order is fixed, because defaultPreset picks the colours by position: two for the gradient,
// two for the grid cells and the last for the panel.
constexpr uint32_t kDefaultPreset[] = {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFD2D2D2, 0xFFFAFAFA};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Returns -1 for anything that is not a hexadecimal digit, which readWhole takes as the end of the
// number.
int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The integer rule of the colour fields (white space, a sign, decimal or
// "0x" hexadecimal digits up to the first other character, no digits 0),
// held at the ends of the Int range instead of wrapping: "99999999999"
// must stay a bright channel, not turn into whatever its low bits say.
int32_t readWhole(const std::string& piece) {
  size_t i = 0;
  while (i < piece.size() && (piece[i] == ' ' || piece[i] == '\t' || piece[i] == '\n' || piece[i] == '\r')) ++i;
  bool negative = false;
  // The sign is stepped over in both cases, but only a minus is remembered. It comes before the
  // prefix, so "-0x10" gives -16.
  if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
  int base = 10;
  if (i + 1 < piece.size() && piece[i] == '0' && (piece[i + 1] == 'x' || piece[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // One more than the largest Int, so that the smallest Int, whose size is exactly this, can still
  // be reached after the sign is applied.
  constexpr int64_t kCap = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  int64_t value = 0;
  for (; i < piece.size(); ++i) {
    const int digit = base == 16 ? hexDigit(piece[i]) : (isDigit(piece[i]) ? piece[i] - '0' : -1);
    if (digit < 0) break;
    // Capping after each digit keeps the product at most 16 times the cap, far inside 64 bits,
    // however many digits the text has.
    value = std::min(kCap, value * base + digit);
  }
  if (negative) return int32_t(std::max(-value, int64_t(std::numeric_limits<int32_t>::min())));
  return int32_t(std::min(value, int64_t(std::numeric_limits<int32_t>::max())));
}

// A colour of a stored list or preset: a whole number that fits 32 bits.
std::optional<uint32_t> colourValue(const Dynamic& value) {
  if (!value.isNumber()) return std::nullopt;
  const double v = value.asFloat();
  // Written as a negated equality so that NaN, which equals nothing, is refused too. The
  // infinities pass this test but fall to the range limits.
  if (!(v == std::trunc(v)) || v < double(std::numeric_limits<int32_t>::min()) || v > 4294967295.0)
    return std::nullopt;
  // Colours may be stored signed or unsigned: -1 and 4294967295 both give 0xFFFFFFFF. The casts go
  // through a signed type that holds the value, because turning a negative double straight into an
  // unsigned number is undefined.
  return v < 0 ? uint32_t(int32_t(v)) : uint32_t(int64_t(v));
}

// A missing list and an entry that is no colour are treated alike, so callers can pass a
// preference as it is.
uint32_t storedColour(const Ref<Array>& list, int32_t index, uint32_t fallback) {
  return colourValue(list ? list->get(index) : Dynamic()).value_or(fallback);
}

Dynamic colourDynamic(uint32_t colour) { return runtime::toDynamic(flixel::util::FlxColor(colour)); }

Ref<Array> colourPair(uint32_t first, uint32_t second) {
  return runtime::makeArray({colourDynamic(first), colourDynamic(second)});
}

// "102, 163, 255": the channels as the fields show them.
std::string colourText(uint32_t colour) {
  return std::to_string((colour >> 16) & 0xFF) + ", " + std::to_string((colour >> 8) & 0xFF) + ", " +
         std::to_string(colour & 0xFF);
}

void save() { ClientPrefs::saveSettings(); }

// The row ids are positions in chartPresetList, which is how loadPreset reads them. The drop-down
// therefore needs new rows whenever the list changes.
Ref<runtime::Array> presetRows() {
  std::vector<std::string> names;
  if (ClientPrefs::chartPresetList)
    for (const Dynamic& name : ClientPrefs::chartPresetList->items) names.push_back(name.toString());
  return flixel::addons::ui::FlxUIDropDownMenu::makeStrIdLabelArray(names, true);
}

// Shows the layout of a preset: gradient pair, gradient visibility, grid pair, panel tint.
// newPreset writes the same four parts and loadPreset reads them by position.
Ref<Array> defaultPreset() {
  return runtime::makeArray({Dynamic(colourPair(kDefaultPreset[0], kDefaultPreset[1])), Dynamic(false),
                             Dynamic(colourPair(kDefaultPreset[2], kDefaultPreset[3])),
                             colourDynamic(kDefaultPreset[4])});
}

}  // namespace

// Splits on a comma followed by a space, and gives at least one number even for empty text. In
// "10,20, 30" the first piece is "10,20", which reads as 10, so the result is 10 and 30.
std::vector<int32_t> ChartingState::colourNumbers(const std::string& text) {
  std::vector<int32_t> numbers;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(", ", start);
    numbers.push_back(readWhole(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
    if (at == std::string::npos) break;
    start = at + 2;
  }
  return numbers;
}

// Missing channels are 0, numbers after the third are ignored, and each is held between 0 and 255.
// The text "300, -5" therefore ends up as 0xFFFF0000, an opaque red.
uint32_t ChartingState::colourOf(const std::vector<int32_t>& numbers) {
  auto channel = [&](size_t i) { return uint32_t(std::clamp(i < numbers.size() ? numbers[i] : 0, 0, 255)); };
  return 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
}

// Builds the Visuals tab from the preferences. Typing in a colour field changes nothing by itself:
// its button reads the text, stores and saves the preference, and then refreshes what is on
// screen.
void ChartingState::addVisualsUI() {
  auto tab = runtime::make<flixel::addons::ui::FlxUI>(Dynamic(), Dynamic(UI_box));
  tab->name = "Visuals";
  auto label = [](double x, double y, const char* text, int32_t size) {
    return runtime::make<FlxText>(x, y, 0, std::string(text), size);
  };
  auto field = [this](double x, double y, const std::string& text) {
    auto input = runtime::make<extensions::FlxUIInputTextEx>(x, y, 150, text, 8);
    blockPressWhileTypingOn.push_back(input);
    return input;
  };
  auto button = [this](double x, double y, const char* caption, std::function<void(ChartingState&)> action) {
    return runtime::make<FlxButton>(x, y, std::string(caption),
                                    bound(this, [action](ChartingState& editor, runtime::Args) { action(editor); }));
  };
  const Ref<Array>& grad = ClientPrefs::editorGradColors;
  const Ref<Array>& box = ClientPrefs::editorBoxColors;

  auto gradientLabel = label(10, 10, "Gradient Colors", 12);
  auto grad1 = field(10, 30, colourText(storedColour(grad, 0, 0xFF53154E)));
  auto grad2 = field(10, 50, colourText(storedColour(grad, 1, 0xFF153E53)));
  auto gradButton = button(180, 37.5, "Change colors", [grad1, grad2](ChartingState& e) {
    e.grad1Colors = colourNumbers(grad1->text);
    e.grad2Colors = colourNumbers(grad2->text);
    // The preference is set before rebuildGradient is called, because that method takes its
    // colours from the preference and not from the editor's own fields.
    ClientPrefs::editorGradColors = colourPair(colourOf(e.grad1Colors), colourOf(e.grad2Colors));
    save();
    e.rebuildGradient();
  });
  check_grad_vis = runtime::make<flixel::addons::ui::FlxUICheckBox>(10, 75, std::string("Gradient Visible?"), 100);
  // The tick follows the gradient sprite itself, so the gradient should be built before this tab;
  // without one the box starts unticked.
  check_grad_vis->set_checked(gradient && gradient->visible);
  check_grad_vis->callback = bound(this, [](ChartingState& e, runtime::Args) {
    const bool shown = e.check_grad_vis->checked;
    if (e.gradient) e.gradient->set_visible(shown);
    ClientPrefs::editorGradVis = shown;
    save();
  });

  auto gridLabel = label(10, 95, "Grid Colors", 12);
  auto box1 = field(10, 115, colourText(storedColour(box, 0, 0xFF3A709F)));
  auto box2 = field(10, 135, colourText(storedColour(box, 1, 0xFF8AADCA)));
  auto gridButton = button(180, 125, "Change colors", [box1, box2](ChartingState& e) {
    e.box1Colors = colourNumbers(box1->text);
    e.box2Colors = colourNumbers(box2->text);
    ClientPrefs::editorBoxColors = colourPair(colourOf(e.box1Colors), colourOf(e.box2Colors));
    save();
    e.reloadGridLayer();
  });

  auto uiLabel = label(10, 155, "UI Colors", 12);
  auto uiField = field(10, 175, colourText(uint32_t(ClientPrefs::editorUIColor)));
  auto uiButton = button(180, 170, "Change Color", [uiField](ChartingState& e) {
    ClientPrefs::editorUIColor = flixel::util::FlxColor(colourOf(colourNumbers(uiField->text)));
    save();
    // The tint is read back from the preference, so the panel shows the same value that was saved.
    e.UI_box->set_color(uint32_t(ClientPrefs::editorUIColor));
    e.reloadGridLayer();
  });

  auto presetsLabel = label(10, 200, "Presets", 12);
  auto nameLabel = label(10, 230, "New Preset Name", 6);
  auto nameField = field(10, 240, std::string());
  auto loadLabel = label(10, 260, "Load Preset", 6);
  presetDropDown = runtime::make<extensions::FlxUIDropDownMenuEx>(
      10, 270, presetRows(), bound(this, [](ChartingState& e, runtime::Args args) {
        e.loadPreset(args.size() > 0 ? args[0].toString() : std::string());
      }));
  blockPressWhileScrolling.push_back(presetDropDown);
  auto newButton = button(nameField->x + nameField->get_width() + 10, 240, "New Preset",
                          [nameField](ChartingState& e) { e.newPreset(nameField->text); });
  auto clearButton = button(presetDropDown->x + presetDropDown->get_width() + 10, 270, "Clear Presets",
                            [](ChartingState& e) { e.askToClearPresets(); });
  clearButton->set_color(0xFFFF0000);
  // Readable on the red, like the editor's other destructive buttons.
  clearButton->textLabel()->set_color(0xFFFFFFFF);

  // The drop-down goes last so that its open list covers the widgets.
  for (flixel::FlxSprite* widget : std::initializer_list<flixel::FlxSprite*>{
           gradientLabel.get(), grad1.get(), grad2.get(), gradButton.get(), check_grad_vis.get(), gridLabel.get(),
           box1.get(), box2.get(), gridButton.get(), uiLabel.get(), uiField.get(), uiButton.get(),
           presetsLabel.get(), nameLabel.get(), nameField.get(), loadLabel.get(), newButton.get(),
           clearButton.get(), presetDropDown.get()})
    tab->add(widget);
  UI_box->addGroup(tab.get());
}

// Replaces the gradient sprite with one in the preferred colours and puts it at the place of the
// marker `shit`, so that it is drawn behind the marker. Without a marker among the members it is
// added at the end.
void ChartingState::rebuildGradient() {
  // The second argument closes the gap in the member list. The marker is looked up only after
  // this, as its index may have dropped by one.
  if (gradient) remove(gradient.get(), true);
  // Where the marker stands once the old gradient is out.
  int32_t at = -1;
  if (shit) {
    auto found = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.get() == shit.get(); });
    at = found != members.end() ? int32_t(found - members.begin()) : -1;
  }
  // The outer two colours are fully transparent, so the gradient fades in from one end and out at
  // the other. A stored colour that is missing falls back to transparent as well.
  std::vector<flixel::util::FlxColor> colours{
      flixel::util::FlxColor(0), flixel::util::FlxColor(storedColour(ClientPrefs::editorGradColors, 0, 0)),
      flixel::util::FlxColor(storedColour(ClientPrefs::editorGradColors, 1, 0)), flixel::util::FlxColor(0)};
  gradient = flixel::util::FlxGradient::createGradientFlxSprite(FlxG::width, FlxG::height * 8, colours);
  // A scroll factor of 0 keeps the gradient still while the camera moves over the chart.
  gradient->scrollFactor->set(0, 0);
  gradient->updateHitbox();
  // The box, the preference and the screen must agree on whether it shows.
  gradient->set_visible(ClientPrefs::editorGradVis);
  if (at >= 0)
    insert(at, gradient.get());
  else
    add(gradient.get());
}

// Takes a row id from the drop-down, finds the name at that position and fetches the preset stored
// under it. An id without a number or outside the list is ignored.
void ChartingState::loadPreset(const std::string& id) {
  char* end = nullptr;
  const long index = std::strtol(id.c_str(), &end, 10);
  const Ref<Array>& list = ClientPrefs::chartPresetList;
  if (end == id.c_str() || !list || index < 0 || index >= list->get_length()) return;
  const std::string name = list->get(int32_t(index)).toString();
  const Dynamic stored = ClientPrefs::chartPresets ? ClientPrefs::chartPresets->get(Dynamic(name)) : Dynamic();
  Array* preset = stored.asArray();
  // The list of names and the map of presets are saved separately, so a name can be listed with no
  // preset behind it. The current look is kept then.
  if (!preset) {
    if (FlxG::log) FlxG::log->warn(Dynamic("There is no preset \"" + name + "\" to load"));
    return;
  }
  // The preset is copied in, part by part: a list a script stored in the
  // wrong shape keeps the current value of each part it gets wrong, and
  // later changes never write through into the stored preset.
  bool whole = true;
  // Checks the two colours one by one: a good one is taken, a bad one keeps the current colour, or
  // opaque black if there is none. It also clears `whole`, so one warning at the end covers all
  // the parts.
  auto pair = [&](const Dynamic& part, const Ref<Array>& current) {
    Array* given = part.asArray();
    uint32_t colours[2];
    for (int32_t i = 0; i < 2; ++i) {
      const std::optional<uint32_t> c = colourValue(given ? given->get(i) : Dynamic());
      if (!c) whole = false;
      colours[i] = c.value_or(storedColour(current, i, 0xFF000000));
    }
    return colourPair(colours[0], colours[1]);
  };
  ClientPrefs::editorGradColors = pair(preset->get(0), ClientPrefs::editorGradColors);
  // Only a real boolean is accepted, so a number or a missing part does not silently switch the
  // gradient on or off.
  if (preset->get(1).isBool())
    ClientPrefs::editorGradVis = preset->get(1).isTrue();
  else
    whole = false;
  ClientPrefs::editorBoxColors = pair(preset->get(2), ClientPrefs::editorBoxColors);
  if (const std::optional<uint32_t> tint = colourValue(preset->get(3)))
    ClientPrefs::editorUIColor = flixel::util::FlxColor(*tint);
  else
    whole = false;
  if (!whole && FlxG::log)
    FlxG::log->warn(Dynamic("The preset \"" + name + "\" is malformed: its bad parts keep the current colours"));
  save();
  if (gradient) gradient->set_visible(ClientPrefs::editorGradVis);
  if (check_grad_vis) check_grad_vis->set_checked(ClientPrefs::editorGradVis);
  UI_box->set_color(uint32_t(ClientPrefs::editorUIColor));
  reloadGridLayer();
}

// Stores a preset under the given name. A name already in use gets its preset replaced and keeps
// its single row. The colours come from the preferences, so text typed in a field but not yet
// applied is not part of it.
void ChartingState::newPreset(const std::string& name) {
  if (!ClientPrefs::chartPresetList) ClientPrefs::chartPresetList = runtime::makeArray();
  if (!ClientPrefs::chartPresets) ClientPrefs::chartPresets = runtime::make<runtime::StringMap>();
  // One row per name, even where a saved list and map disagree.
  bool listed = false;
  for (const Dynamic& row : ClientPrefs::chartPresetList->items) listed = listed || row.toString() == name;
  if (!listed) ClientPrefs::chartPresetList->push(Dynamic(name));
  auto preset = runtime::makeArray(
      {Dynamic(colourPair(storedColour(ClientPrefs::editorGradColors, 0, 0xFF000000),
                          storedColour(ClientPrefs::editorGradColors, 1, 0xFF000000))),
       Dynamic(false),
       Dynamic(colourPair(storedColour(ClientPrefs::editorBoxColors, 0, 0xFFFFFFFF),
                          storedColour(ClientPrefs::editorBoxColors, 1, 0xFFD2D2D2))),
       colourDynamic(uint32_t(ClientPrefs::editorUIColor))});
  ClientPrefs::chartPresets->set(Dynamic(name), Dynamic(preset));
  save();
  // The rows are rebuilt after the name is in the list, or the new preset could not be picked.
  if (presetDropDown) presetDropDown->setData(presetRows());
  runtime::Trace::trace(Dynamic("New Preset! [" + name + "]\nValue: " + Dynamic(preset).toString()));
}

// Deletes nothing itself: clearing waits for the prompt's callback, which holds the editor weakly
// and does nothing if the editor is gone by then.
void ChartingState::askToClearPresets() {
  runtime::WeakRef<ChartingState> self(this);
  auto ok = runtime::makeFunction([self](runtime::Args) {
    if (Ref<ChartingState> live = self.lock()) live->clearPresets();
    return Dynamic();
  });
  auto prompt = runtime::make<substates::Prompt>(std::string("This action will clear all presets.\n\nProceed?"), 0,
                                                 ok, nullptr, ignoreWarnings);
  openSubState(prompt.get());
}

// Leaves the name list and the map with the same single entry, "Default", so that the remaining
// row can be loaded. The colours in use at the moment are not changed.
void ChartingState::clearPresets() {
  if (ClientPrefs::chartPresets)
    ClientPrefs::chartPresets->entries.clear();
  else
    ClientPrefs::chartPresets = runtime::make<runtime::StringMap>();
  ClientPrefs::chartPresetList = runtime::makeArray({Dynamic("Default")});
  ClientPrefs::chartPresets->set(Dynamic("Default"), Dynamic(defaultPreset()));
  save();
  if (presetDropDown) presetDropDown->setData(presetRows());
}

}  // namespace tempra::states::editors
