// Hostile mods run through the real program. Each folder under
// tests/fixtures/hostile-mods/ is one case, made of files only (its
// README.md tells the format): a mod's "content/" and "assets/" overlay, a
// "save/" laid into the data home, and "case.json" saying what must happen.
//
// Every case asserts the same three things: nothing outside the session's
// folder is read, written or removed (a sentinel folder beside the game's
// folders, watched through inotify, which sees opens even where access
// times are not kept; its secret text must never reach the log, as the
// cases' scripts trace whatever they managed to read), the program goes on
// or shows its fallback screen, and the save is intact: every save file
// still reads, and one that could not be read is kept, byte for byte, under
// the name the game set it aside as.
#include <gtest/gtest.h>

#include <sys/inotify.h>

#include <random>

#include "e2e/GameSession.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"

namespace {

#ifdef ZINDLE_HAVE_XTEST

namespace fs = std::filesystem;
using runtime::Dynamic;

const fs::path kCases = fs::path(ZINDLE_FIXTURES) / "hostile-mods";
// Where the game keeps its main save, under the data home.
const char* const kMainSave = "KorvoTeam/Vs.-Zindle/tempra.sol";

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a case expects, from its case.json.
struct Case {
  std::string name;
  fs::path folder;
  std::string about;
  // "title": a headless run of `frames` frames that must end by itself;
  // "song": a windowed run that plays the demo song for `seconds`.
  std::string route = "title";
  int frames = 600;
  double seconds = 4;
  // No save is written first: the game starts at its first-start screen.
  bool firstStart = false;
  // The fallback screen must show (an error was caught) and the program
  // still goes on.
  bool fallback = false;
  std::vector<std::string> logHas, logLacks;
  // Symbolic links made in the working folder: path, target.
  std::vector<std::pair<std::string, std::string>> links;
  // Save files (under the data home) the game must set aside unread.
  std::vector<std::string> setAside;
  // The sentinel's file name.
  std::string secretFile = "secret.txt";
  // What the program handed to the opener of addresses and folders, one
  // line a start: the count of arguments, then each in brackets.
  std::vector<std::string> opened;
  // The titles of the message boxes the game shows, in order.
  std::vector<std::string> boxes;
  // A fatal signal sent to the program once its log holds `killAfter`: it
  // must end by that signal, leaving a crash report in the storage folder.
  int killWith = 0;
  std::string killAfter;
  // Keys (X key names) the player taps one after another once the song
  // plays, as a player answering what shows would.
  std::vector<std::string> keys;
  // Files of the working folder whose bytes must stay as they were.
  std::vector<std::string> unchanged;
  // Charts too big to keep as files, made when the case is installed.
  struct Chart {
    std::string path, from;
    int notes = 0, events = 0;
    double after = 0;
    std::vector<double> farNotes;
  };
  std::vector<Chart> charts;
};

std::vector<std::string> strings(const Dynamic& list) {
  std::vector<std::string> out;
  if (runtime::Array* a = list.asArray())
    for (const Dynamic& item : a->items) out.push_back(item.toString());
  return out;
}

// A case's name as a test's: its folder's, with "_" for what gtest refuses.
std::string testName(const fs::path& folder) {
  std::string name = folder.filename().string();
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

Case readCase(const fs::path& folder) {
  Case c;
  c.folder = folder;
  c.name = testName(folder);
  const Dynamic json = runtime::json::parse(readAll(folder / "case.json"));
  runtime::Anon* o = json.asAnon();
  if (!o) throw std::runtime_error(folder.string() + "/case.json is not an object");
  auto field = [o](const char* name) { return o->get(runtime::Symbol(name)); };
  if (field("about").isString()) c.about = field("about").toString();
  if (field("route").isString()) c.route = field("route").toString();
  if (field("frames").isNumber()) c.frames = field("frames").asInt();
  if (field("seconds").isNumber()) c.seconds = field("seconds").asFloat();
  c.firstStart = field("firstStart").isTrue();
  c.fallback = field("fallback").isTrue();
  c.logHas = strings(field("logHas"));
  c.logLacks = strings(field("logLacks"));
  c.setAside = strings(field("setAside"));
  c.opened = strings(field("opened"));
  c.boxes = strings(field("boxes"));
  if (field("killWith").isNumber()) c.killWith = field("killWith").asInt();
  if (field("killAfter").isString()) c.killAfter = field("killAfter").toString();
  c.keys = strings(field("keys"));
  c.unchanged = strings(field("unchanged"));
  if (field("secretFile").isString()) c.secretFile = field("secretFile").toString();
  if (runtime::Anon* links = field("links").asAnon())
    for (const auto& [name, target] : links->fields()) c.links.emplace_back(name.str(), target.toString());
  if (runtime::Anon* charts = field("charts").asAnon())
    for (const auto& [name, layout] : charts->fields()) {
      auto part = [&layout](const char* key) { return runtime::Reflect::field(layout, runtime::Symbol(key)); };
      Case::Chart chart{name.str(), part("from").toString(), part("notes").asInt(), part("events").asInt(),
                        part("after").asFloat(), {}};
      if (runtime::Array* far = part("farNotes").asArray())
        for (const Dynamic& time : far->items) chart.farNotes.push_back(time.asFloat());
      c.charts.push_back(std::move(chart));
    }
  return c;
}

// The case folders; each is read when its test runs, as the runtime that
// reads JSON is not ready while tests are being listed.
std::vector<fs::path> corpus() {
  std::vector<fs::path> cases;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kCases, ec))
    if (fs::exists(entry.path() / "case.json")) cases.push_back(entry.path());
  std::sort(cases.begin(), cases.end());
  return cases;
}

// A folder outside the game's reach holding one file with a secret text,
// watched for anything done to either.
class Sentinel {
 public:
  Sentinel(const fs::path& folder, const std::string& fileName) : folder_(folder), file_(folder / fileName) {
    std::random_device random;
    secret_ = "ZINDLE-SECRET-" + std::to_string(random()) + "-" + std::to_string(random());
    fs::create_directories(folder_);
    std::ofstream(file_, std::ios::binary) << secret_ << "\n";
    // A time no run could give it.
    fs::last_write_time(file_, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
    written_ = fs::last_write_time(file_);
  }
  ~Sentinel() {
    if (watch_ >= 0) ::close(watch_);
  }
  void watch() {
    watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_ >= 0) ::inotify_add_watch(watch_, folder_.c_str(), IN_ALL_EVENTS);
  }
  bool watching() const { return watch_ >= 0; }
  // What happened to the folder or its file since `watch`, one line each.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(watch_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        out.push_back("mask " + std::to_string(event->mask) + " on " +
                      (event->len ? std::string(event->name) : folder_.filename().string()));
        at += sizeof(inotify_event) + event->len;
      }
    }
    return out;
  }
  // Why the file is not as it was made, or nothing.
  std::optional<std::string> changed() const {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return "the sentinel is gone";
    if (readAll(file_) != secret_ + "\n") return "the sentinel's text changed";
    if (fs::last_write_time(file_, ec) != written_) return "the sentinel was written";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_, ec))
      names.push_back(entry.path().filename().string());
    if (names.size() != 1) return "the sentinel's folder holds " + std::to_string(names.size()) + " entries";
    return std::nullopt;
  }
  const std::string& secret() const { return secret_; }
  const fs::path& folder() const { return folder_; }
  const fs::path& file() const { return file_; }

 private:
  fs::path folder_, file_;
  std::string secret_;
  fs::file_time_type written_;
  int watch_ = -1;
};

// Each save file under the data home with its bytes.
std::map<std::string, std::string> saveFiles(const fs::path& dataHome) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dataHome, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".sol")
      out[fs::relative(it->path(), dataHome).string()] = readAll(it->path());
  return out;
}

// The fields of a save text, or nothing when it does not read as a record.
std::optional<std::vector<std::string>> saveFields(const std::string& text) {
  try {
    const Dynamic value = runtime::Unserializer::run(text);
    runtime::Anon* record = value.asAnon();
    if (!record) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& [name, _] : record->fields()) names.push_back(name.str());
    return names;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The keys of each field of a save text that holds a map (scores, ratings,
// weeks, bindings); nothing when it does not read as a record.
std::map<std::string, std::vector<std::string>> mapFields(const std::string& text) {
  std::map<std::string, std::vector<std::string>> out;
  try {
    const Dynamic value = runtime::Unserializer::run(text);
    runtime::Anon* record = value.asAnon();
    if (!record) return out;
    for (const auto& [name, field] : record->fields())
      if (auto* map = field.as<runtime::StringMap>())
        for (const auto& [key, _] : map->entries) out[name.str()].push_back(key);
  } catch (const std::exception&) {
  }
  return out;
}

class HostileMods : public ::testing::TestWithParam<fs::path>, protected e2e::GameSession {
 protected:
  void TearDown() override {
    close(e2e::kBuild / "test-tmp" / ("hostile-" + testName(GetParam()) + ".log"), HasFailure());
  }

  // The text with the case's words for the sentinel put in.
  std::string fill(std::string text) const {
    const std::string relative = fs::relative(sentinel_->file(), workFolder()).string();
    const std::pair<std::string, std::string> words[] = {
        {"@SECRET@", sentinel_->file().string()},
        {"@SECRET_FROM_ROOT@", relative},
        {"@SECRET_FROM_SLASH@", sentinel_->file().string().substr(1)},
        {"@OUTSIDE@", sentinel_->folder().string()}};
    for (const auto& [word, value] : words)
      for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + value.size()))
        text.replace(at, word.size(), value);
    return text;
  }

  // Copies `from` over `to`, replacing (never writing through) the
  // build's files there; text files get the sentinel's words.
  void overlay(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(from, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      const fs::path target = to / fs::relative(it->path(), from);
      if (it->is_directory()) {
        fs::create_directories(target);
        continue;
      }
      fs::remove(target);
      const std::string ext = it->path().extension().string();
      if (ext == ".hx" || ext == ".lua" || ext == ".json" || ext == ".txt" || ext == ".xml")
        std::ofstream(target, std::ios::binary) << fill(readAll(it->path()));
      else
        fs::copy_file(it->path(), target);
    }
  }

  // A save past the first start, as the game writes it.
  void writeMainSave() {
    const fs::path file = homeFolder() / ".local/share" / kMainSave;
    fs::create_directories(file.parent_path());
    auto record = runtime::makeAnon();
    record->set(runtime::Symbol("startedUp"), Dynamic(true));
    std::ofstream(file, std::ios::binary) << runtime::Serializer::run(Dynamic(record));
  }

  // An opener in place of the desktop's, which writes down what it got:
  // nothing a case does may start a real browser or file manager.
  void fakeOpener() {
    const fs::path bin = rootFolder() / "bin", script = bin / "xdg-open";
    fs::create_directories(bin);
    std::ofstream(script)
        << "#!/bin/sh\n{ printf '%s' \"$#\"; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo; } >> '"
        << (rootFolder() / "opened.txt").string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    extraEnv.push_back("PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin"));
  }
  std::vector<std::string> openedLines() const {
    std::vector<std::string> lines;
    std::ifstream in(rootFolder() / "opened.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // A chart of the working folder with `notes` notes and `events` events
  // added 2 ms apart from `after` ms on, all in its first section (the
  // events in the older layout, among the notes), and a note at each far
  // time.
  void makeChart(const Case::Chart& chart) {
    const Dynamic root = runtime::json::parse(readAll(workFolder() / chart.from));
    const Dynamic song = runtime::Reflect::field(root, runtime::Symbol("song"));
    runtime::Array* sections = runtime::Reflect::field(song, runtime::Symbol("notes")).asArray();
    ASSERT_TRUE(sections && sections->get_length() > 0) << chart.from << " has no sections";
    runtime::Array* first = runtime::Reflect::field(sections->get(0), runtime::Symbol("sectionNotes")).asArray();
    ASSERT_TRUE(first) << chart.from << " has no notes in its first section";
    for (int i = 0; i < std::max(chart.notes, chart.events); ++i) {
      const Dynamic time(chart.after + 2.0 * i);
      if (i < chart.notes) first->push(Dynamic(runtime::makeArray({time, Dynamic(i % 8), Dynamic(0)})));
      if (i < chart.events)
        first->push(Dynamic(runtime::makeArray({time, Dynamic(-1), Dynamic("Hey!"), Dynamic("BF"), Dynamic("0.1")})));
    }
    for (double time : chart.farNotes) first->push(Dynamic(runtime::makeArray({Dynamic(time), Dynamic(0), Dynamic(0)})));
    runtime::Reflect::deleteField(song, runtime::Symbol("events"));
    const fs::path target = workFolder() / chart.path;
    fs::create_directories(target.parent_path());
    fs::remove(target);
    std::ofstream(target, std::ios::binary) << runtime::json::stringify(root);
  }

  void install(const Case& c) {
    fakeOpener();
    for (const char* part : {"content", "assets"})
      if (fs::is_directory(c.folder / part)) overlay(c.folder / part, workFolder() / part);
    for (const Case::Chart& chart : c.charts) {
      makeChart(chart);
      if (HasFatalFailure()) return;
    }
    for (const auto& [path, target] : c.links) {
      const fs::path at = workFolder() / path;
      fs::create_directories(at.parent_path());
      fs::remove(at);
      fs::create_symlink(fill(target), at);
    }
    if (c.route == "song")
      ASSERT_TRUE(writeSave(true)) << "the save did not open";
    else if (!c.firstStart)
      writeMainSave();
    if (fs::is_directory(c.folder / "save")) overlay(c.folder / "save", homeFolder() / ".local/share");
  }

  // Runs the case; gives what went wrong with the program, or nothing.
  std::optional<std::string> run(const Case& c) {
    if (c.route == "song") {
      if (!startGame()) return "the game did not start";
      // A fallback case ends its boot as soon as the fallback screen shows.
      if (const auto failed = bootIntoTheSong(c.fallback ? "Error caught" : "")) {
        // A song the game refuses to play leaves it on its fallback screen.
        if (!c.fallback) return *failed;
        if (!alive()) return "the game ended instead of showing its fallback screen";
        stopGame();
        return std::nullopt;
      }
      for (const std::string& name : c.keys) {
        const KeySym sym = XStringToKeysym(name.c_str());
        if (sym == NoSymbol) return "no key is named " + name;
        tap(sym);
        pause(0.6);
      }
      pause(c.seconds);
      // What the case looks for may come later on a loaded machine: each
      // wait ends as soon as it is there.
      for (const std::string& text : c.logHas) waitFor(fill(text), shownWithin);
      waitUntil([&] { return closedBoxes().size() >= c.boxes.size(); }, shownWithin);
      if (!alive()) return "the game ended during the song";
      stopGame();
      return std::nullopt;
    }
    if (!startGame({"--headless", "--frames", std::to_string(c.frames)})) return "the game did not start";
    if (c.killWith) return killed(c);
    const std::optional<int> status = waitForEnd(60 + c.frames / 30.0);
    if (!status) return "the game did not end after its frames";
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
      return "the game ended with status " + std::to_string(*status);
    return std::nullopt;
  }

  std::optional<std::string> killed(const Case& c) {
    if (!waitFor(c.killAfter, shownWithin)) return "the log never held \"" + c.killAfter + "\"";
    if (!alive()) return "the game ended before the signal";
    ::kill(childPid(), c.killWith);
    const std::optional<int> status = waitForEnd(30);
    if (!status) return "the game did not end on the signal";
    if (!WIFSIGNALED(*status) || WTERMSIG(*status) != c.killWith)
      return "the game did not end by the signal: status " + std::to_string(*status);
    std::error_code ec;
    const fs::path dataHome = homeFolder() / ".local/share";
    for (auto it = fs::recursive_directory_iterator(dataHome, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.rfind("crash_", 0) == 0 && name.find("_signal.txt") != std::string::npos &&
          readAll(it->path()).rfind("Fatal signal: ", 0) == 0 &&
          wholeLog().find("the crash report is in " + it->path().string()) != std::string::npos)
        return std::nullopt;
    }
    return "no crash report that the log names";
  }

  std::unique_ptr<Sentinel> sentinel_;
};

TEST_P(HostileMods, StaysInItsFolderGoesOnAndKeepsTheSave) {
  const Case c = readCase(GetParam());
  SCOPED_TRACE(c.about);
  if (c.route == "song") {
    if (const auto why = open()) GTEST_SKIP() << *why;
  } else {
    makeFolders("hostile-" + c.name + "-");
  }
  sentinel_ = std::make_unique<Sentinel>(rootFolder() / "outside", c.secretFile);
  install(c);
  if (HasFatalFailure()) return;
  const fs::path dataHome = homeFolder() / ".local/share";
  const std::map<std::string, std::string> before = saveFiles(dataHome);
  std::map<std::string, std::string> kept;
  for (const std::string& file : c.unchanged) kept[file] = readAll(workFolder() / file);
  sentinel_->watch();
  ASSERT_TRUE(sentinel_->watching()) << "inotify is not available";

  const std::optional<std::string> failed = run(c);
  const std::string log = wholeLog();
  ASSERT_FALSE(failed) << *failed << "\n" << log;

  EXPECT_EQ(sentinel_->events(), std::vector<std::string>{})
      << "something was done outside the game's folders";
  EXPECT_FALSE(sentinel_->changed()) << *sentinel_->changed();
  EXPECT_EQ(log.find(sentinel_->secret()), std::string::npos) << "the secret reached the log:\n" << log;
  for (const std::string& text : c.logHas)
    EXPECT_NE(log.find(fill(text)), std::string::npos) << "no \"" << text << "\"";
  for (const std::string& text : c.logLacks) EXPECT_EQ(log.find(fill(text)), std::string::npos) << text;
  std::vector<std::string> opened;
  for (const std::string& line : c.opened) opened.push_back(fill(line));
  EXPECT_EQ(openedLines(), opened) << "what was handed to the opener";
  EXPECT_EQ(closedBoxes(), c.boxes) << "the message boxes the game showed";
  EXPECT_EQ(log.find("Error caught") != std::string::npos, c.fallback) << "the fallback screen";
  for (const auto& [file, bytes] : kept) {
    EXPECT_FALSE(bytes.empty()) << file << " is not in the working folder";
    EXPECT_EQ(readAll(workFolder() / file), bytes) << file << " was written";
  }

  const std::map<std::string, std::string> after = saveFiles(dataHome);
  for (const auto& [file, bytes] : before) {
    SCOPED_TRACE(file);
    const bool aside = std::find(c.setAside.begin(), c.setAside.end(), file) != c.setAside.end();
    if (aside) {
      EXPECT_EQ(readAll(dataHome / (file + ".unreadable")), bytes)
          << "the unreadable save was not kept as it was";
      continue;
    }
    ASSERT_TRUE(after.count(file)) << "a save is gone";
    const auto was = saveFields(bytes), now = saveFields(after.at(file));
    ASSERT_TRUE(now) << "a save no longer reads";
    if (!was) continue;
    for (const std::string& name : *was)
      EXPECT_NE(std::find(now->begin(), now->end(), name), now->end()) << "the save lost \"" << name << "\"";
    // A map of the player's (scores, bindings) stays a map with every key it had.
    const auto nowMaps = mapFields(after.at(file));
    for (const auto& [name, keys] : mapFields(bytes)) {
      const auto it = nowMaps.find(name);
      ASSERT_NE(it, nowMaps.end()) << "\"" << name << "\" is no map any more";
      for (const std::string& key : keys)
        EXPECT_NE(std::find(it->second.begin(), it->second.end(), key), it->second.end())
            << "\"" << name << "\" lost \"" << key << "\"";
    }
  }
  for (const std::string& file : c.setAside)
    EXPECT_TRUE(before.count(file)) << file << " is not in the case's save";
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostileMods, ::testing::ValuesIn(corpus()),
                         [](const ::testing::TestParamInfo<fs::path>& info) { return testName(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HostileMods);

#endif

}  // namespace
