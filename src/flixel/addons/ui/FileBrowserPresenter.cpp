/*
 * Turns a save or open request into a FileBrowser opened as a sub-state of the deepest open state,
 * so a request made from inside a sub-state lands above it. Both kinds go through one function and
 * differ only in the saving flag, the default name and the filters.
 */
#include "flixel/addons/ui/FileBrowserPresenter.h"

#include <memory>

#include "flixel/FlxState.h"
#include "flixel/addons/ui/FileBrowser.h"
#include "flixel/addons/ui/FlxUI.h"
#include "platform/files/FileReference.h"
#include "runtime/Registry.h"

namespace flixel::addons::ui {

using platform::files::DialogAnswer;

void FileBrowserPresenter::show(bool saving, const std::string& defaultName,
                                const std::vector<runtime::Ref<platform::files::FileFilter>>& filters,
                                const platform::files::DialogPlace& place, Answer answer) {
  FlxState* top = FlxUI::topState();
  // With no state to open on, the answer is given at once as Failed, so the caller still hears
  // back.
  if (!top) return answer({DialogAnswer::Kind::Failed, {}, {}, "no screen to show the dialog on"});
  top->openSubState(runtime::make<FileBrowser>(saving, defaultName, filters, place, std::move(answer)).get());
}

void FileBrowserPresenter::presentSave(const std::string& defaultName, const platform::files::DialogPlace& place,
                                       Answer answer) {
  show(true, defaultName, {}, place, std::move(answer));
}

void FileBrowserPresenter::presentOpen(const std::vector<runtime::Ref<platform::files::FileFilter>>& filters,
                                       const platform::files::DialogPlace& place, Answer answer) {
  show(false, {}, filters, place, std::move(answer));
}

RUNTIME_REGISTER() {
  // A presenter set before this runs is kept; registration only fills an empty slot.
  if (!platform::files::FileReference::presenter)
    platform::files::FileReference::presenter = std::make_shared<FileBrowserPresenter>();
}

}  // namespace flixel::addons::ui
