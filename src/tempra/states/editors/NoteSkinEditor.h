#pragma once
// The note-skin editor, opened on a skin by name and the skin in use.

#include <optional>
#include <string>

#include "tempra/backend/MusicBeatState.h"

namespace tempra::data {
class NoteSkinHelper;
}

namespace tempra::states::editors {

class NoteSkinEditor : public backend::MusicBeatState {
  RUNTIME_OBJECT(NoteSkinEditor)
 public:
  NoteSkinEditor();
  ~NoteSkinEditor() override;
  // A null skin name counts as "default".
  void construct(const std::optional<std::string>& skin = std::string("default"),
                 data::NoteSkinHelper* loaded = nullptr);

  // The skin being edited, by name and as installed.
  std::optional<std::string> name;
  runtime::Ref<data::NoteSkinHelper> handler;
};

}  // namespace tempra::states::editors
