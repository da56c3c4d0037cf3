#pragma once
// Where a test program finds the tree's fixtures and the build's outputs.
// Every test source sees this header first (it is included from the compile
// line); the folders themselves live in one source the build writes for each
// program. No other compile line names a folder of the machine, so the
// compiles of every test source are the same in any clone of the tree and a
// compile cache serves them all.

namespace testsupport::paths {

const char* fixtures();     // tests/fixtures of the tree
const char* buildDir();     // the build folder: programs, drawn content
const char* gameProgram();  // the game program
const char* saveStress();   // the save stress writer

}  // namespace testsupport::paths

#define ZINDLE_FIXTURES (::testsupport::paths::fixtures())
#define ZINDLE_BUILD_DIR (::testsupport::paths::buildDir())
#define ZINDLE_GAME_PROGRAM (::testsupport::paths::gameProgram())
// Only the programs that run the stress writer have it built beside them.
#ifdef ZINDLE_HAVE_SAVE_STRESS
#define ZINDLE_SAVE_STRESS (::testsupport::paths::saveStress())
#endif
