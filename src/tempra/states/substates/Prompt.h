#pragma once
// The two-button question an editor asks before throwing work away (or a
// notice with two closing buttons): a grey rounded panel on a black frame,
// a centred message, the first button accepting, the second cancelling.
// Either button runs its action, if any, then closes the prompt. With
// `goAnyway` the accept action runs at once and nothing is shown. The
// prompt reads no keys.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "runtime/Function.h"
#include "tempra/backend/MusicBeatSubstate.h"

namespace tempra::states::substates {

class Prompt : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(Prompt)
 public:
  void construct(const std::optional<std::string>& promptText = {}, int32_t defaultSelected = 0,
                 runtime::Ref<runtime::Function> okCallback = nullptr,
                 runtime::Ref<runtime::Function> cancelCallback = nullptr, bool acceptOnDefault = false,
                 const std::optional<std::string>& option1 = {}, const std::optional<std::string>& option2 = {},
                 int32_t fontSize = 16);
  void create() override;

  void makeSelectorGraphic(flixel::FlxSprite* sprite, int32_t w, int32_t h, uint32_t color);
  void drawCircleCornerOnSelector(flixel::FlxSprite* sprite, bool flipX, bool flipY, uint32_t color);
  void accept();
  void cancel();

  // Shows `message` over the screen on top as a notice; nothing when no
  // screen runs.
  static void notify(const std::string& message);
  // The game's reporter of errors caught in widget handlers: logged with
  // the widget's name, and shown as a notice over the screen, which keeps
  // its data.
  static void reportWidgetError(const std::string& widget, const std::string& message);

  int32_t selected = 0;
  runtime::Ref<runtime::Function> okc;
  runtime::Ref<runtime::Function> cancelc;
  std::string theText;
  bool goAnyway = false;
  runtime::Ref<flixel::FlxSprite> panel;
  runtime::Ref<flixel::FlxSprite> panelbg;
  runtime::Ref<flixel::ui::FlxButton> buttonAccept;
  runtime::Ref<flixel::ui::FlxButton> buttonNo;
  runtime::Ref<flixel::text::FlxText> message;
  int32_t cornerSize = 10;
  int32_t fontSize = 16;

 private:
  void finish(const runtime::Ref<runtime::Function>& action);
};

}  // namespace tempra::states::substates
