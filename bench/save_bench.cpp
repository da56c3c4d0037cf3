// Writing and reading a 1 MB save record against a plain copy of the same
// bytes to a file and back, alternated in one run so the ratio compares like
// with like. The synced pair adds what a slot's flush does to survive a
// crash (sync, rename, folder sync) against a plain write followed by a sync.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Array.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using flixel::util::_FlxSave::FlxSharedObject;
using runtime::Dynamic;

// Scores of a long play history: records of numbers and short texts.
runtime::Ref<runtime::Anon> megabyteRecord() {
  auto record = runtime::makeAnon();
  auto plays = runtime::makeArray();
  for (int32_t i = 0; i < 30000; ++i) {
    // Entry 100 is song-3 with score 3700, accuracy 0.501 and rank 2. Only 97 song names exist, so
    // they repeat, while score and accuracy differ from entry to entry. The top score, 1,109,963,
    // fits an int32_t.
    plays->items.emplace_back(runtime::makeAnon({{"song", Dynamic("song-" + std::to_string(i % 97))},
                                                  {"score", Dynamic(i * 37)},
                                                  {"accuracy", Dynamic(0.5 + i * 1e-5)},
                                                  {"rank", Dynamic(i % 7)},
                                                  {"note", Dynamic("played on hard mode, full combo")}}));
  }
  record->set("plays", Dynamic(plays));
  return record;
}

// A temporary storage folder for the run, removed at exit.
struct BenchFolder {
  // The process id keeps runs at the same time out of each other's folders.
  BenchFolder() : path(fs::temp_directory_path() / ("save-bench-" + std::to_string(getpid()))) {
    fs::create_directories(path);
    // Points the user data folder at the temporary one for the whole process, so this must run
    // before a save slot is made.
    setenv("XDG_DATA_HOME", path.c_str(), 1);
  }
  ~BenchFolder() {
    // With an error code, remove_all reports a failed removal instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// The folder is made at the first call and removed at normal exit. An abort skips static
// destructors and leaves it behind.
const fs::path& folder() {
  static const BenchFolder dir;
  return dir.path;
}

void writeFile(const fs::path& path, const std::string& bytes, bool sync) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) std::abort();
  // write may take fewer bytes than asked, so the loop goes on from where it stopped. Empty input
  // skips the loop and leaves an empty file.
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  // Needs the open descriptor and all the bytes written, so it sits between the loop and the
  // close.
  if (sync) ::fsync(fd);
  ::close(fd);
}

// A file that can't be opened gives an empty string, not an error.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void reportRatio(benchmark::State& state, Clock::duration save, Clock::duration plain, size_t bytes) {
  double n = static_cast<double>(state.iterations());
  state.counters["ms save"] = std::chrono::duration<double, std::milli>(save).count() / n;
  state.counters["ms plain"] = std::chrono::duration<double, std::milli>(plain).count() / n;
  // The iteration count cancels out here: 30 ms against 10 ms over 10 iterations shows 3 and 1 per
  // iteration and a ratio of 3.
  state.counters["ratio"] =
      std::chrono::duration<double>(save).count() / std::chrono::duration<double>(plain).count();
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void SaveWriteReadOverPlainCopy(benchmark::State& state) {
  auto record = megabyteRecord();
  // Serialized once ahead of the loop, so the plain side pays for file work alone, while the save
  // side serializes the record anew in each iteration.
  std::string bytes = runtime::Serializer::run(Dynamic(record));
  fs::path savePath = folder() / "record.sol", plainPath = folder() / "plain.bin";
  Clock::duration save{}, plain{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    writeFile(savePath, runtime::Serializer::run(Dynamic(record)), false);
    // The record read back and the plain copy live to the end of the iteration, past the last
    // clock reading, so freeing them is in neither time.
    Dynamic back = runtime::Unserializer::run(readFile(savePath));
    benchmark::DoNotOptimize(back);
    auto t1 = Clock::now();
    writeFile(plainPath, bytes, false);
    std::string copy = readFile(plainPath);
    benchmark::DoNotOptimize(copy);
    auto t2 = Clock::now();
    save += t1 - t0;
    plain += t2 - t1;
  }
  reportRatio(state, save, plain, bytes.size());
}

void SlotFlushOverSyncedCopy(benchmark::State& state) {
  // Called for its side effect: the data folder must be redirected before the slot is created.
  folder();
  auto object = runtime::make<FlxSharedObject>("bench", "slot");
  object->data = megabyteRecord();
  // The same data the slot holds, so both sides write a comparable amount.
  std::string bytes = runtime::Serializer::run(Dynamic(object->data));
  fs::path plainPath = folder() / "plain-synced.bin";
  Clock::duration save{}, plain{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    // Any other status stops the run, so a flush that failed is never averaged in.
    if (object->flush() != FlxSharedObject::FLUSHED) std::abort();
    auto t1 = Clock::now();
    writeFile(plainPath, bytes, true);
    auto t2 = Clock::now();
    save += t1 - t0;
    plain += t2 - t1;
  }
  reportRatio(state, save, plain, bytes.size());
}

BENCHMARK(SaveWriteReadOverPlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(SlotFlushOverSyncedCopy)->Unit(benchmark::kMillisecond);

}  // namespace
