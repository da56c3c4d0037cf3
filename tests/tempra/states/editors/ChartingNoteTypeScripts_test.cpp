// The note-type scripts the chart editor loads from the mod folders: the
// editor they were loaded for still goes when it is left.
#include <gtest/gtest.h>

#include "flixel/text/FlxText.h"
#include "runtime/Object.h"
#include "tempra/states/editors/ChartingContent.h"

namespace {

using tempra::states::editors::ChartingState;

class ChartingNoteTypeScriptsTest : public game_test::ChartingContent {};

// A script's interpreter takes the editor as its parent while the editor
// keeps the script: a left editor must not be held by its own scripts.
TEST_F(ChartingNoteTypeScriptsTest, ALeftEditorGoesWithItsScripts) {
  struct Case {
    const char* what;
    const char* file;
    const char* source;
  };
  const Case cases[] = {
      {"no note-type script", nullptr, nullptr},
      {"an empty script", "content/custom_notetypes/spin.hx", ""},
      {"a script that keeps a value", "content/custom_notetypes/twirl.hscript", "var kept = [1, 2, 3];"},
  };
  mkdir("content/custom_notetypes");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.file) write(c.file, c.source);
    open();
    runtime::WeakRef<ChartingState> left(editor());
    if (c.file) {
      EXPECT_GT(editor()->notetypeScripts->size(), 0u);
    }
    reopen();
    EXPECT_FALSE(left) << "the editor outlived its screen";
  }
}

}  // namespace
