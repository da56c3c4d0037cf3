#pragma once
// Shows the save and open dialogs as the in-game browser over the screen on
// top. Installed as the file dialogs' presenter when the classes register
// at start-up.

#include "platform/files/FilePresenter.h"

namespace flixel::addons::ui {

class FileBrowserPresenter : public platform::files::FilePresenter {
 public:
  void presentSave(const std::string& defaultName, const platform::files::DialogPlace& place,
                   Answer answer) override;
  void presentOpen(const std::vector<runtime::Ref<platform::files::FileFilter>>& filters,
                   const platform::files::DialogPlace& place, Answer answer) override;

 private:
  static void show(bool saving, const std::string& defaultName,
                   const std::vector<runtime::Ref<platform::files::FileFilter>>& filters,
                   const platform::files::DialogPlace& place, Answer answer);
};

}  // namespace flixel::addons::ui
