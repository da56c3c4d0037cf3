// The demo week's files: the week list and week file, and per song the
// Normal and Hard charts, the credits, one events file and the audio jobs.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "Audio.h"
#include "DemoWeek.h"

namespace contentgen {

namespace {

using namespace week;

const char* const kTeam = "Zindle Works";

// Four decimals at most, without trailing zeros. The format always prints a point, so the trimming
// can't eat the zeros of a whole number: 100 goes from "100.0000" through "100." to "100". A tiny
// negative value would end as "-0" and is written as "0".
std::string num(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

// Only quotes and backslashes are escaped, so the text must hold no line feeds or other control
// characters.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// "Demo Song" becomes "demo-song"; other punctuation stays. Names that differ only in case would
// share a folder and overwrite each other's files.
std::string folderOf(const std::string& name) {
  std::string f;
  for (char c : name) f += c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  return f;
}

// The chord tone of degree `chord` nearest to `degree`.

std::string chart(const Score& score, bool hard) {
  // Lanes are numbered from the side that owns the bar: a note in lane 2 is written as 2 in its
  // own side's bar and as 6 in the other's. The score's `plan` must be set.
  const Plan& plan = *score.plan;
  const TempoMap& tempo = score.tempo;
  std::ostringstream json;
  json << "{\"song\": {\n\t\"song\": " << quoted(plan.name) << ",\n\t\"notes\": [";
  for (int bar = 0; bar < plan.bars; ++bar) {
    const bool mustHit = score.playerBar[size_t(bar)];
    // A `changeBar` of 0 stands for no change, so the first bar must never be flagged.
    json << (bar ? "," : "") << "\n\t\t{\"sectionBeats\": 4, \"lengthInSteps\": 16, \"mustHitSection\": "
         << (mustHit ? "true" : "false")
         << ", \"gfSection\": false, \"typeOfSection\": 0, \"altAnim\": false, "
         << "\"bpm\": " << num(tempo.bpmAt(bar * 4.0))
         << ", \"changeBPM\": " << (plan.changeBar == bar && bar > 0 ? "true" : "false")
         << ", \"sectionNotes\": [";
    bool first = true;
    for (const Sung& n : score.notes) {
      // The range is half open: a note on beat 4 belongs to bar 1 alone and isn't written twice.
      if (n.beat < bar * 4.0 || n.beat >= bar * 4.0 + 4.0) continue;
      if (!hard && n.sixteenth) continue;
      // Below `keys` is the section's own side.
      const int data = n.lane + (n.player == mustHit ? 0 : 4);
      // Length is counted in sixteenths, and anything under four is a plain tap. Longer notes are
      // held one sixteenth less than their length: four steps at a steady 120 BPM give 375 ms, not
      // 500. Subtracting two times from the tempo map keeps a hold right across a tempo change.
      const int steps = int(std::lround(n.length * 4));
      const double sustain = steps >= 4 ? tempo.ms(n.beat + (steps - 1) / 4.0) - tempo.ms(n.beat) : 0.0;
      json << (first ? "" : ", ") << "[" << num(tempo.ms(n.beat)) << ", " << data << ", " << num(sustain)
           << ", \"\"]";
      first = false;
    }
    json << "]}";
  }
  json << "\n\t],\n\t\"events\": [],\n\t\"bpm\": " << num(plan.bpm) << ",\n\t\"needsVoices\": true,\n"
       << "\t\"speed\": " << num(hard ? plan.speedHard : plan.speedNormal) << ",\n"
       << "\t\"player1\": \"bf\",\n\t\"player2\": \"dad\",\n\t\"gfVersion\": \"gf\",\n\t\"stage\": "
          "\"stage\",\n"
       << "\t\"arrowSkin\": \"default\",\n\t\"keys\": 4,\n\t\"lanes\": 2\n}}\n";
  return json.str();
}

// Songs are listed in the order of plans(); the remaining keys are the same whatever the songs
// are.
std::string weekFile() {
  std::ostringstream json;
  json << "{\n\t\"songs\": [";
  bool first = true;
  for (const Plan& p : plans()) {
    json << (first ? "" : ",") << "\n\t\t[" << quoted(p.name) << ", " << quoted(p.portrait) << ", ["
         << p.colour[0] << ", " << p.colour[1] << ", " << p.colour[2] << "], "
         << quoted(std::string(kTeam) + " music team") << "]";
    first = false;
  }
  json << "\n\t],\n"
       << "\t\"weekCharacters\": [\"dad\", \"bf\", \"gf\"],\n"
       << "\t\"weekBackground\": \"stage\",\n"
       << "\t\"weekBefore\": \"\",\n"
       << "\t\"storyName\": \"Opening Night\",\n"
       << "\t\"weekName\": \"week1\",\n"
       << "\t\"freeplayColor\": [240, 120, 80],\n"
       << "\t\"startUnlocked\": true,\n"
       << "\t\"hiddenUntilUnlocked\": false,\n"
       << "\t\"hideStoryMode\": false,\n"
       << "\t\"hideFreeplay\": false,\n"
       << "\t\"difficulties\": \"\",\n"
       << "\t\"beanDiffs\": [2, 4]\n}\n";
  return json.str();
}

std::string metaFile() {
  std::string team = kTeam;
  return "{\n\t\"composers\": [" + quoted(team + " music team") + "],\n\t\"charters\": [" +
         quoted(team + " chart team") + "],\n\t\"artists\": [" + quoted(team + " art team") +
         "],\n\t\"coders\": [" + quoted(team + " engine team") + "]\n}\n";
}

}  // namespace

void addSongs(Output& out, std::vector<SoundJob>& jobs) {
  out.text("assets/shared/weeks/weekList.txt", "week1\n");
  out.text("assets/shared/weeks/week1.json", weekFile());
  for (const Plan& plan : plans()) {
    // The render functions run after this loop has ended, so each captures the shared pointer and
    // keeps the score alive. The song's three jobs may read it at the same time, so it must not
    // change once they are queued.
    auto score = std::make_shared<Score>(compose(plan));
    size_t normal = 0, hard = 0;
    // Hard counts every note, Normal leaves out those on odd sixteenths. A song without any such
    // note has equal counts and stops the run.
    for (const Sung& n : score->notes) ++hard, normal += n.sixteenth ? 0 : 1;
    if (normal >= hard) throw std::runtime_error(plan.name + ": Hard must have more notes than Normal");

    const std::string folder = folderOf(plan.name);
    const std::string songs = "assets/songs/" + folder + "/";
    out.text(songs + folder + ".json", chart(*score, false));
    out.text(songs + folder + "-hard.json", chart(*score, true));
    out.text("assets/shared/songs/" + folder + "/meta.json", metaFile());
    if (plan.events) {
      // The whole stage cheers where the singing ends.
      double at = score->tempo.ms(plan.endSung * 4.0);
      out.text("assets/shared/songs/" + folder + "/events.json",
               "{\"song\": {\"events\": [[" + num(at) + ", [[\"Hey!\", \"\", \"0.6\"]]]]}}\n");
    }

    SoundJob inst;
    inst.path = songs + "Inst.ogg";
    inst.render = [score] { return instrumental(*score); };
    inst.bpm = plan.bpm;
    inst.beats = score->beats;
    inst.title = plan.name;
    jobs.push_back(inst);
    // `player` is captured by value, as the loop variable is gone when the job runs. The voices
    // set neither tempo nor beats, so their details omit both.
    for (bool player : {true, false}) {
      SoundJob v;
      v.path = songs + (player ? "Voices-player.ogg" : "Voices-opp.ogg");
      v.render = [score, player] { return voice(*score, player); };
      v.title = plan.name;
      jobs.push_back(v);
    }
  }
}

}  // namespace contentgen
