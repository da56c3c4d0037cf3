#pragma once
// A file-dialog presenter for tests: it records what each dialog asked for
// and answers when the test says so, as a user would, later. Installed for
// as long as it lives.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/FileFilter.h"
#include "platform/files/FileReference.h"

namespace testsupport {

class ScriptedPresenter : public platform::files::FilePresenter {
 public:
  struct Request {
    bool saving;
    std::string defaultName;
    std::vector<std::string> extensions;
    Answer answer;
    platform::files::DialogPlace place;
  };

  void presentSave(const std::string& defaultName, const platform::files::DialogPlace& place,
                   Answer answer) override {
    requests.push_back({true, defaultName, {}, std::move(answer), place});
  }
  void presentOpen(const std::vector<runtime::Ref<platform::files::FileFilter>>& filters,
                   const platform::files::DialogPlace& place, Answer answer) override {
    Request r{false, {}, {}, std::move(answer), place};
    for (const auto& f : filters) r.extensions.push_back(f->extension);
    requests.push_back(std::move(r));
  }

  // Answers the oldest open request.
  void choose(const std::string& folder, const std::string& name) {
    answer({platform::files::DialogAnswer::Kind::Chosen, folder, name, {}});
  }
  void cancel() { answer({platform::files::DialogAnswer::Kind::Cancelled, {}, {}, {}}); }
  // Cancels every dialog still open.
  void cancelAll() {
    for (auto& r : requests)
      if (r.answer) std::exchange(r.answer, nullptr)({platform::files::DialogAnswer::Kind::Cancelled, {}, {}, {}});
  }
  void fail(const std::string& reason) { answer({platform::files::DialogAnswer::Kind::Failed, {}, {}, reason}); }

  std::vector<Request> requests;

 private:
  void answer(const platform::files::DialogAnswer& a) {
    for (Request& r : requests)
      if (r.answer) {
        auto fn = std::move(r.answer);
        r.answer = nullptr;
        fn(a);
        return;
      }
  }
};

// Puts a scripted presenter in place of the installed one while it lives.
class ScriptedDialogs {
 public:
  ScriptedDialogs() : saved_(platform::files::FileReference::presenter), last_(platform::files::FileReference::lastFolder) {
    platform::files::FileReference::presenter = presenter;
  }
  ~ScriptedDialogs() {
    // A dialog left open would keep every later one refused.
    presenter->cancelAll();
    platform::files::FileReference::presenter = saved_;
    platform::files::FileReference::lastFolder = last_;
  }
  ScriptedPresenter& operator*() { return *presenter; }
  ScriptedPresenter* operator->() { return presenter.get(); }

  std::shared_ptr<ScriptedPresenter> presenter = std::make_shared<ScriptedPresenter>();

 private:
  std::shared_ptr<platform::files::FilePresenter> saved_;
  std::string last_;
};

}  // namespace testsupport
