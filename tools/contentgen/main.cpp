// Makes the bundled default content: every picture, sound, song and the
// data files that name them, below the given folder, plus a manifest the
// checks walk.
// Fixed seeds and no clock in the output: every run writes the same bytes.

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "Output.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: contentgen <output folder> <manifest file>\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  try {
    contentgen::Output out(argv[1]);
    contentgen::makeShell(out);
    contentgen::makeMenus(out);
    contentgen::makeAlphabet(out);
    contentgen::makeHud(out);
    contentgen::makeNotes(out);
    contentgen::makeCharacters(out);
    contentgen::makeStage(out);
    contentgen::makeAudio(out);
    contentgen::makeCredits(out);
    contentgen::makeDialogue(out);
    contentgen::makeLoading(out);
    contentgen::makeCreditsVideoPictures(out);
    contentgen::makeChartEditor(out);
    contentgen::makeCharacterEditor(out);
    contentgen::makeEditorFriends(out);
    out.writeManifest(argv[2]);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("contentgen: %zu files, %.1f KiB, %.2f s\n", out.fileCount(), out.totalBytes() / 1024.0, seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contentgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
