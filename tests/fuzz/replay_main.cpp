// Replays every file of a seed corpus through a fuzz target once, so that a
// normal build checks that the seeds still run cleanly. One program holds
// every target that links the same layers; the first argument names the
// reader whose target runs.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/replay_targets.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s READER CORPUS_DIR\n", argv[0]);
    return 2;
  }
  const fuzz::ReplayTarget* target = nullptr;
  for (const fuzz::ReplayTarget& t : fuzz::replayTargets())
    if (std::strcmp(t.reader, argv[1]) == 0) target = &t;
  if (!target) {
    std::fprintf(stderr, "no fuzz target for the reader %s; this program has:", argv[1]);
    for (const fuzz::ReplayTarget& t : fuzz::replayTargets()) std::fprintf(stderr, " %s", t.reader);
    std::fprintf(stderr, "\n");
    return 2;
  }
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(argv[2])) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target->run(bytes.data(), bytes.size());
    ++count;
  }
  std::printf("replayed %d inputs\n", count);
  return count > 0 ? 0 : 1;
}
