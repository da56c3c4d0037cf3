#include "tempra/states/editors/NoteSkinEditor.h"

#include "runtime/Bind.h"
#include "tempra/data/NoteSkinHelper.h"

namespace tempra::states::editors {

NoteSkinEditor::NoteSkinEditor() = default;
NoteSkinEditor::~NoteSkinEditor() = default;

void NoteSkinEditor::construct(const std::optional<std::string>& skin, data::NoteSkinHelper* helper) {
  MusicBeatState::construct();
  name = skin.value_or("default");
  handler = helper;
}

RUNTIME_REGISTER() {
  using N = NoteSkinEditor;
  runtime::ClassBuilder<N>("tempra.states.editors.NoteSkinEditor", "tempra.backend.MusicBeatState")
      .constructor<std::optional<std::string>, data::NoteSkinHelper*>({runtime::Dynamic("default"), runtime::Dynamic()})
      .field("handler", &N::handler)
      .field("name", &N::name);
}

}  // namespace tempra::states::editors
