#pragma once
// The overlay in which the player sets the next song's modifiers: scroll
// type and speed, health gain and loss, instant death, practice and
// botplay, each a row over a phone picture. Every change goes into the
// gameplay-settings map at once; leaving saves the preferences.

#include <cstdint>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "tempra/backend/MusicBeatSubstate.h"
#include "tempra/states/substates/GameplayOption.h"

namespace tempra::states::substates {

class GameplayChangersSubstate : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(GameplayChangersSubstate)
 public:
  void construct();
  void update(double elapsed) override;
  void destroy() override;

  void getOptions();
  GameplayOption* getOptionByName(const std::string& name) const;
  void changeSelection(int32_t step = 0);
  void updateTextFrom(GameplayOption* option);
  void clearHold();
  void reloadCheckboxes();

  runtime::Ref<GameplayOption> curOption;
  int32_t curSelected = 0;
  std::vector<runtime::Ref<GameplayOption>> optionsArray;
  runtime::Ref<flixel::group::FlxTypedGroup> grpOptions;
  runtime::Ref<flixel::group::FlxTypedGroup> checkboxGroup;
  runtime::Ref<flixel::group::FlxTypedGroup> grpTexts;
  runtime::Ref<flixel::FlxSprite> phone;
  int32_t nextAccept = 5;
  double holdTime = 0;
  double holdValue = 0;

 private:
  void buildRow(size_t i);
  GameplayOption* option(size_t i) const { return i < optionsArray.size() ? optionsArray[i].get() : nullptr; }
  double rightEdge() const;
  void changeValue(GameplayOption* selected, double elapsed);
  void changeChoice(GameplayOption* selected);
  // The scroll speed's format and maximum follow the scroll type.
  void fitScrollSpeed(bool constant);
  void resetRows();
};

}  // namespace tempra::states::substates
