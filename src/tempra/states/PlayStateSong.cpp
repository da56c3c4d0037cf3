// Turning the chart into the running song: scroll speed, tempo, vocal
// tracks, the notes with their hold pieces, note-type and event scripts,
// and the scroll-velocity helpers.

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/math/FlxMath.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/FlxCamera.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/StableSort.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Song.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/PlayStateRecord.h"
#include "tempra/states/SpeedEvent.h"
#include "tempra/states/editors/ChartingState.h"

namespace tempra::states {

using data::ClientPrefs;
using data::Conductor;
using objects::Note;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

// Does nothing while FlxG has no log, so callers can warn at any moment of start-up without a
// check of their own.
void warn(const std::string& text) {
  if (flixel::FlxG::log) flixel::FlxG::log->warn(Dynamic(text));
}

using record::field;

// Spaces become hyphens and letters lower case, so "Big Song" reads from "big-song". checkChart,
// generateSong and generateNotes go through here, which keeps them on the same folder.
std::string songFolder(const Dynamic& song) {
  std::string path = field(song, "song").toString();
  for (char& c : path) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return path;
}

// A chart sound of the song's folder; null for none or for a name the
// path rule refuses.
Ref<flixel::sound::SoundAsset> songSound(const std::string& key) {
  if (!ContentFiles::allowed("songs/" + key)) return nullptr;
  // A read error becomes a warning and null, so a broken vocal track does not stop the load.
  // checkChart turns the same null into a refusal when it is the instrumental.
  try {
    return Paths::returnSound(std::nullopt, key, std::string("songs"));
  } catch (const runtime::Error& e) {
    warn(std::string("The song sound \"") + key + "\" cannot be read: " + e.what());
    return nullptr;
  }
}

// A note's type may be a name or an index into the editor's list; an index is cut to a whole
// number, so 2.7 picks entry 2. A missing value or an index outside the list yields the text
// "null", which then counts as a type name like the others.
std::string typeName(const Dynamic& value) {
  if (value.isString()) return value.stringRef();
  const auto& list = editors::ChartingState::noteTypeList->items;
  const double index = value.asFloat();
  if (value.isNumber() && index >= 0 && index < static_cast<double>(list.size()))
    return list[static_cast<size_t>(index)].toString();
  return "null";
}

double setting(const char* key, double fallback) {
  const Dynamic v = ClientPrefs::gameplaySettings ? ClientPrefs::gameplaySettings->get(Dynamic(key)) : Dynamic();
  return v.isNull() ? fallback : v.asFloat();
}

}  // namespace

// Throws a runtime::Error at the first problem found. What follows in generateSong relies on it
// having passed: keys and lanes are absent or at least 1, the tempo can be divided by, and the
// instrumental can be read.
void PlayState::checkChart(const Dynamic& song) {
  const std::string name = field(song, "song").toString();
  auto refuse = [&](const std::string& what) {
    throw runtime::Error("The chart \"" + name + "\" cannot be played: " + what);
  };
  if (!song.asAnon()) refuse("it is not a chart record");
  for (const char* key : {"keys", "lanes"}) {
    const Dynamic v = field(song, key);
    // An absent key passes, because generateNotes falls back to 4 keys and 2 lanes. The negated
    // comparison also refuses NaN, which a plain "below 1" test would let through.
    if (!v.isNull() && !(v.asFloat() >= 1)) refuse(std::string("\"") + key + "\" is " + v.toString() + ", below 1");
  }
  // At 15000 beats a minute a beat lasts 4 ms and a step, a quarter of it, 1 ms. Too high a tempo
  // is tested ahead of the general rule so that it gets its own message.
  const Dynamic bpm = field(song, "bpm");
  // Hold pieces come one per step: steps under a millisecond would make
  // millions of them.
  if (bpm.isNumber() && std::isfinite(bpm.asFloat()) && bpm.asFloat() > Conductor::MAX_BPM)
    refuse("\"bpm\" is " + bpm.toString() + ", above 15000");
  if (!record::playableTempo(bpm))
    refuse("\"bpm\" is " + bpm.toString() + ", not a finite number of 1 or more");
  if (!songSound(songFolder(song) + "/Inst")) refuse("it has no instrumental (\"Inst\" in its song folder)");
}

// Returns the speed in force afterwards. A refused value leaves the old one untouched, which keeps
// zero and NaN out of the divisions below and out of the note lengths.
double PlayState::set_songSpeed(double value) {
  if (!std::isfinite(value) || value <= 0) {
    warn("A scroll speed of " + Dynamic(value).toString() + " is ignored: it must be a finite number above 0");
    return songSpeed;
  }
  // While the song is being generated there is nothing to rescale, as generateNotes runs after the
  // speed is settled. Later changes stretch the notes on screen and those still waiting by the
  // same ratio: from 2 to 3 it is 1.5.
  if (generatedMusic) {
    const double ratio = value / songSpeed;
    if (notes)
      for (const auto& m : notes->members)
        if (auto* note = dynamic_cast<Note*>(m.get())) note->resizeByRatio(ratio);
    if (unspawnNotes)
      for (const Dynamic& d : unspawnNotes->items)
        if (auto* note = d.as<Note>()) note->resizeByRatio(ratio);
  }
  songSpeed = value;
  // Milliseconds after its strumTime at which settleNote gives a note up. Speed 1 allows 350 ms,
  // speed 2 allows 175, so the distance scrolled past the receptor stays about the same.
  noteKillOffset = 350 / value;
  return value;
}

// The group is made and added even for a song without voices, so code that pauses or mutes vocals
// has an object to work on.
void PlayState::loadVocals(const std::string& songPath) {
  vocals = runtime::make<backend::VocalGroup>();
  add(vocals.get());
  if (field(SONG, "needsVoices").isTrue()) {
    Ref<flixel::sound::SoundAsset> player = songSound(songPath + "/Voices-player");
    // A song without separate tracks has one "Voices" file, which then plays as the player's
    // track.
    if (!player) player = songSound(songPath + "/Voices");
    // The player's track joins the group even when no sound was found for it, whereas the
    // opponent's joins only when its file can be read.
    auto playerTrack = runtime::make<flixel::sound::FlxSound>();
    if (player) playerTrack->loadEmbedded(Dynamic(player));
    vocals->addPlayerVocals(playerTrack.get());
    if (Ref<flixel::sound::SoundAsset> opponent = songSound(songPath + "/Voices-opp")) {
      auto opponentTrack = runtime::make<flixel::sound::FlxSound>();
      opponentTrack->loadEmbedded(Dynamic(opponent));
      vocals->addOpponentVocals(opponentTrack.get());
    }
  }
  // Vocals and music are both silenced here, and nothing in this method raises them again.
  vocals->set_volume(0);
  flixel::sound::FlxSound* music = flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr;
  if (music) music->set_volume(0);
  setOnScripts("vocals", Dynamic(vocals), hscriptArray.get());
  setOnScripts("inst", Dynamic(static_cast<runtime::Object*>(music)), hscriptArray.get());
}

// The extension is the outer choice and the mod folder the inner one: a "lua" file in
// assets/shared is taken before an "hx" file in a mod. Returns null when no file is found.
PlayState::Ref<PlayState::Script> PlayState::findTypeScript(const std::string& folder, const std::string& name,
                                                           bool isEvent) {
  for (const char* ext : {"lua", "hx", "hxs", "hscript"}) {
    const std::string key = folder + name + "." + ext;
    // The name comes from the chart, so it must pass the path rule before a path is built from it.
    // A refusal ends the search instead of trying the next extension.
    if (!ContentFiles::allowed(key)) return nullptr;
    std::string file;
    const std::string mod = Paths::modFolders(key);
    if (!mod.empty() && ContentFiles::exists(mod))
      file = mod;
    else if (ContentFiles::exists("assets/shared/" + key))
      file = "assets/shared/" + key;
    if (file.empty()) continue;
    if (std::string(ext) == "lua") {
      // A Lua script is entered in both lists here, so calls made to those lists reach it as well
      // as calls made through the type maps that generateSong fills.
      Ref<Script> script(runtime::make<data::scripts::TempraLua>(file, name));
      luaArray->items.emplace_back(script);
      funkyScripts->items.emplace_back(script);
      if (isEvent) runtime::Trace::trace(Dynamic("event script " + name));
      return script;
    }
    return Ref<Script>(initTempraIris(file).get());
  }
  return nullptr;
}

// The order matters: speed and tempo before the holds are cut, type and event scripts before the
// notes and events they may act on, sorting after the lists are full, and the generatedMusic flag
// last.
void PlayState::generateSong(const Dynamic&) {
  const Dynamic song = SONG;
  // Comes before the first change to the state, so a refused chart throws without leaving a
  // half-built song.
  checkChart(song);
  const double chartSpeed = field(song, "speed").asFloat();
  const Dynamic type =
      ClientPrefs::gameplaySettings ? ClientPrefs::gameplaySettings->get(Dynamic("scrolltype")) : Dynamic();
  songSpeedType = type.isNull() ? std::string("Multiplicative") : type.toString();
  // The chart's speed goes in first and stays for a scroll type that is neither of the two below.
  // With "multiplicative", a chart speed of 2.5 and a setting of 1.2 give 3; "constant" takes the
  // setting alone.
  set_songSpeed(chartSpeed);
  // Compared in lower case, so the spelling "Multiplicative" used as the default matches too.
  std::string kind = songSpeedType;
  for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (kind == "constant") set_songSpeed(setting("scrollspeed", 1));
  if (kind == "multiplicative") set_songSpeed(chartSpeed * setting("scrollspeed", 1));

  // Has to precede generateNotes, which measures holds in Conductor::stepCrotchet.
  Conductor::set_bpm(field(song, "bpm").asFloat());
  curSong = field(song, "song").toString();

  const std::string songPath = songFolder(song);
  songSound(songPath + "/Inst");
  loadVocals(songPath);

  // Starts empty. Notes are built into unspawnNotes and move here through spawnNotes when they
  // come near.
  notes = runtime::make<flixel::group::FlxTypedGroup>();
  add(notes.get());

  runtime::Array* sections = field(song, "notes").asArray();
  if (sections)
    for (const Dynamic& section : sections->items)
      if (runtime::Array* list = field(section, "sectionNotes").asArray())
        for (const Dynamic& chartNote : list->items) {
          const std::string name = typeName(chartNote.asArray() ? chartNote.asArray()->get(3) : Dynamic());
          // firstNotePush runs once for a type, at its first appearance. The separate order list
          // exists so that scripts load in the chart's order rather than the map's.
          if (noteTypeMap->exists(Dynamic(name))) continue;
          firstNotePush(name);
          noteTypeMap->set(Dynamic(name), Dynamic(true));
          noteTypeOrder_.push_back(name);
        }
  for (const std::string& name : noteTypeOrder_)
    if (Ref<Script> script = findTypeScript("custom_notetypes/", name, false)) {
      // The map keeps the latest script of a name while the order list takes the name once, so
      // update does not call the same script twice.
      if (!notetypeScripts->exists(Dynamic(name))) notetypeOrder_.push_back(name);
      notetypeScripts->set(Dynamic(name), Dynamic(script));
    }

  // This pass just announces event names, each with its first record. The scripts are loaded
  // between the two passes, so they are in place when the second one asks for early triggers.
  const ArrayRef firstPass = getEvents();
  for (const Dynamic& record : firstPass->items) {
    const std::string name = field(record, "event").toString();
    if (eventPushedMap->exists(Dynamic(name))) continue;
    eventPushedMap->set(Dynamic(name), Dynamic(true));
    eventPushedOrder_.push_back(name);
    firstEventPush(record);
  }
  for (const std::string& name : eventPushedOrder_)
    if (Ref<Script> script = findTypeScript("custom_events/", name, true)) {
      if (!eventScripts->exists(Dynamic(name))) eventOrder_.push_back(name);
      eventScripts->set(Dynamic(name), Dynamic(script));
      // Event scripts get "onLoad" with their name before any event is queued; note-type scripts
      // receive no such call here.
      auto args = runtime::makeArray({Dynamic(name)});
      script->call("onLoad", args.get());
    }

  const ArrayRef secondPass = getEvents();
  for (const Dynamic& record : secondPass->items) {
    runtime::Anon* r = record.asAnon();
    double early = eventNoteEarlyTrigger(record);
    // A script's answer may be NaN or infinite, which would spoil the time and the sort below.
    if (!std::isfinite(early)) early = 0;
    // An event at 5000 ms with an early trigger of 280 is queued at 4720. The record itself is
    // changed, so eventPushed sees the moved time.
    r->set(Symbol("strumTime"), Dynamic::rawFloat(r->get(Symbol("strumTime")).asFloat() - early));
    eventNotes->items.push_back(record);
    eventPushed(record);
  }
  // The early triggers can reorder events, so sorting waits until they are applied. A stable sort
  // leaves events of equal time in their chart order.
  if (eventNotes->items.size() > 1)
    runtime::stableSort(eventNotes->items, [](const Dynamic& a, const Dynamic& b) { return sortByTime(a, b) < 0; });
  // getSV takes a change's start speed from the one before it in this list, which is right only in
  // time order.
  runtime::stableSort(speedChanges->items, [](const Dynamic& a, const Dynamic& b) {
    return svSort(a.as<SpeedEvent>(), b.as<SpeedEvent>()) < 0;
  });

  generateNotes(song);

  // spawnNotes reads from the front and stops at the first note not yet due, so one note out of
  // place would hold back those behind it. IDs were given before this sort and need not match
  // positions afterwards.
  runtime::stableSort(unspawnNotes->items, [](const Dynamic& a, const Dynamic& b) {
    return sortByShit(a.as<Note>(), b.as<Note>()) < 0;
  });
  checkEventNote();
  // From here on set_songSpeed rescales notes and update starts to walk them.
  generatedMusic = true;
}

// Checks each chart entry, works out its column, side and field, then adds a head followed by its
// hold pieces to unspawnNotes. Entries left out are counted by reason and reported together at the
// end, so a bad chart does not flood the log.
void PlayState::generateNotes(const Dynamic& song) {
  runtime::Array* sections = field(song, "notes").asArray();
  if (!sections) return;
  const int32_t keys = std::max(1, field(song, "keys").isNull() ? 4 : field(song, "keys").asInt());
  const Dynamic lanesValue = field(song, "lanes");
  const bool manyLanes = lanesValue.isNumber() && lanesValue.asFloat() > 1;
  const int32_t lanes = lanesValue.isNumber() ? lanesValue.asInt() : 2;
  Ref<flixel::sound::SoundAsset> inst = songSound(songFolder(song) + "/Inst");
  const double songEnd = inst ? inst->get_length() : 0;
  // Shifts each hold piece by one step divided by the scroll speed: a 100 ms step at speed 2.5
  // gives 40 ms. The floor of 0.01 prevents a division by zero when a tiny speed such as 0.004
  // rounds to 0.
  const double pieceStep = Conductor::stepCrotchet / std::max(0.01, flixel::math::FlxMath::roundDecimal(songSpeed, 2));
  // Latest head by side and column, used to spot stacked notes. The plain pointers stay valid
  // because unspawnNotes holds the notes throughout this method.
  std::vector<Note*> lastHead[2] = {std::vector<Note*>(4, nullptr), std::vector<Note*>(4, nullptr)};
  size_t dropped = 0, tooFar = 0, tooMany = 0;
  auto full = [&] { return unspawnNotes->items.size() >= data::Song::MAX_NOTES; };

  // Player notes move right by half the screen. With middle scroll the opponent's columns are
  // split around them: on a 1280 wide screen columns 0 and 1 move by 310, and from column 2 on by
  // 310 + 640 + 25 = 975.
  auto place = [&](Note* note, bool mustHit, int32_t laneIndex) {
    if (mustHit)
      note->set_x(note->x + flixel::FlxG::width / 2.0);
    else if (ClientPrefs::middleScroll) {
      note->set_x(note->x + 310);
      if (laneIndex > 1) note->set_x(note->x + flixel::FlxG::width / 2.0 + 25);
    }
  };
  // Looks the note up in unspawnNotes to tell the Lua script its index, so it must run after the
  // note was added.
  auto setup = [&](Note* note, int32_t laneIndex) {
    auto* script = note->noteScript.get();
    if (!script || script->scriptType != "lua") return;
    auto args = runtime::makeArray({Dynamic(static_cast<int32_t>(unspawnNotes->indexOf(Dynamic(note)))),
                                    Dynamic(std::abs(laneIndex)), note->noteType ? Dynamic(*note->noteType) : Dynamic(),
                                    Dynamic(note->isSustainNote), Dynamic(note->ID)});
    callScript(Dynamic(note->noteScript), "setupNote", args.get());
  };
  // Must run just before the note is added: the ID is the list's current size, the index the note
  // is about to take. The "note" plus ID key is the one discardNote and settleNote later remove.
  auto enlist = [&](Note* note) {
    note->ID = static_cast<int32_t>(unspawnNotes->items.size());
    modchartObjects->set(Dynamic("note" + std::to_string(note->ID)), Dynamic(note));
    note->scrollFactor->set(0, 0);
  };

  for (const Dynamic& section : sections->items) {
    runtime::Array* list = field(section, "sectionNotes").asArray();
    if (!list) continue;
    const bool mustHitSection = field(section, "mustHitSection").isTrue();
    const bool gfSection = field(section, "gfSection").isTrue();
    for (const Dynamic& chartNote : list->items) {
      runtime::Array* entry = chartNote.asArray();
      const Dynamic timeValue = entry ? entry->get(0) : Dynamic(), laneValue = entry ? entry->get(1) : Dynamic();
      const double time = timeValue.isNumber() ? timeValue.asFloat() : NAN;
      const double v = laneValue.isNumber() ? laneValue.asFloat() : NAN;
      // The upper bound keeps the casts to int32_t below defined. An entry that is not an array
      // arrives here as NaN and is dropped as well.
      if (!std::isfinite(time) || !std::isfinite(v) || v < 0 || v >= 2147483647.0) {
        ++dropped;
        continue;
      }
      // The row table is as long as the furthest row: past the bounds a
      // note would cost memory without end.
      const double row = std::floor(Conductor::getBeat(time) * Conductor::ROWS_PER_BEAT + 0.5);
      // Written as "not below" so that a row of NaN is refused too. Negative rows pass and are
      // clamped further down.
      if (std::abs(time) > data::Song::MAX_TIME || !(row < data::Song::MAX_ROWS)) {
        ++tooFar;
        continue;
      }
      if (full()) {
        ++tooMany;
        continue;
      }
      // The column within a field: lane value 6 with 4 keys gives column 2.
      const int32_t laneIndex = static_cast<int32_t>(std::fmod(v, keys));
      // The first set of keys belongs to the section's own side and higher values to the other.
      // With 4 keys in a must-hit section, 0 to 3 are the player's and 4 to 7 the opponent's;
      // otherwise it is the reverse.
      const bool mustHit = v > keys - 1 ? !mustHitSection : mustHitSection;
      int32_t fieldIndex = 0;
      if (manyLanes) {
        fieldIndex = mustHit ? 0 : 1;
        // Values past the two main sets address extra fields: with 4 keys, 9 is beyond 7 and goes
        // to field 2. In a chart of 2 lanes the test below then drops it.
        if (std::floor(v) > keys * 2 - 1) fieldIndex = static_cast<int32_t>(std::floor(v / keys));
      }
      if (fieldIndex >= std::max(lanes, 1)) {
        ++dropped;
        continue;
      }
      std::vector<Note*>& heads = lastHead[mustHit ? 0 : 1];
      if (size_t(laneIndex) < heads.size() && heads[size_t(laneIndex)] &&
          std::abs(time + ClientPrefs::noteOffset - heads[size_t(laneIndex)]->strumTime) <= 3)
        continue;
      const std::string type = typeName(entry->get(3));
      const int32_t player = mustHit ? 0 : 1;
      Ref<Note> head = runtime::make<Note>(time, laneIndex, nullptr, false, false, player);
      head->row = static_cast<int32_t>(std::max(row, -double(data::Song::MAX_ROWS)));
      // The table is indexed by row, so a note before row 0 stays out of it. Rows are created on
      // demand, and notes of one side on the same row share an array.
      if (head->row >= 0) {
        runtime::Array* rows = noteRows->items[mustHit ? 0 : 1].asArray();
        if (rows->items.size() <= size_t(head->row)) rows->items.resize(size_t(head->row) + 1);
        if (!rows->items[size_t(head->row)].asArray()) rows->items[size_t(head->row)] = Dynamic(runtime::makeArray());
        rows->items[size_t(head->row)].asArray()->items.emplace_back(head);
      }
      head->mustPress = mustHit;
      const double sustain = entry->get(2).asFloat();
      head->sustainLength = std::isfinite(sustain) ? sustain : 0;
      // The table starts with 4 columns and grows here for charts with more keys.
      if (heads.size() <= size_t(laneIndex)) heads.resize(size_t(laneIndex) + 1, nullptr);
      heads[size_t(laneIndex)] = head.get();
      head->lane = fieldIndex;
      head->gfNote = gfSection && v < keys;
      head->set_noteType(type);
      // The hold measured in steps, 300 ms at 100 ms a step being 3.
      const double susLength = head->sustainLength / Conductor::stepCrotchet;
      enlist(head.get());
      unspawnNotes->items.emplace_back(head);
      setup(head.get(), laneIndex);

      // Counted as a number: a hold far longer than the music has more steps
      // than a whole number holds, and the song's end stops it anyway.
      const double pieces = std::floor(susLength + 0.5);
      // The end is included, so a hold of 3 steps gets 4 pieces, at 40, 140, 240 and 340 ms after
      // the head when pieceStep is 40. A hold that rounds to 0 steps gets none.
      for (int64_t j = 0; pieces >= 1 && double(j) <= pieces; ++j) {
        const double pieceTime = time + Conductor::stepCrotchet * j + pieceStep;
        // A hold reaching past the music has nothing to be held against.
        if (pieceTime > songEnd) break;
        if (full()) {
          ++tooMany;
          break;
        }
        // The head for the first piece, then the piece made just before, which links the hold into
        // a chain.
        Note* prev = unspawnNotes->items.back().as<Note>();
        Ref<Note> piece = runtime::make<Note>(pieceTime, laneIndex, prev, true, false, player);
        piece->mustPress = mustHit;
        piece->gfNote = head->gfNote;
        piece->set_noteType(type);
        // Setting the type can leave the piece dead. The hold then ends before the piece takes an
        // ID or a place in the list.
        if (!piece->alive) break;
        enlist(piece.get());
        piece->lane = head->lane;
        // discardNote follows this list to take a hold away as a whole, and spawnNotes uses the
        // parent to find a field for a piece that has none.
        head->tail.push_back(piece);
        piece->set_parent(head.get());
        unspawnNotes->items.emplace_back(piece);
        setup(piece.get(), laneIndex);
        place(piece.get(), mustHit, laneIndex);
      }
      place(head.get(), mustHit, laneIndex);
    }
  }
  const std::string chart = "The chart \"" + field(song, "song").toString() + "\" has ";
  if (dropped)
    warn(chart + std::to_string(dropped) + " notes with a time or lane that cannot be played; they were left out");
  if (tooFar)
    warn(chart + std::to_string(tooFar) +
         " notes further than the game plays (" + std::to_string(int(data::Song::MAX_TIME / 3600000)) +
         " hours from the start, or row " + std::to_string(data::Song::MAX_ROWS) + "); they were left out");
  if (tooMany)
    warn(chart + "more notes than the game plays in one song (" + std::to_string(data::Song::MAX_NOTES) +
         ", hold pieces counted); the rest were left out");
}

// Picks the latest change at or before the time; of two with the same start the later in the list
// wins. Changes starting below 0 are passed over, as the search begins from 0.
Ref<SpeedEvent> PlayState::getSV(double time) {
  // The default change (at 0, speed 1) is only made when no listed change
  // applies, so the frame's lookup allocates nothing.
  SpeedEvent* found = nullptr;
  if (speedChanges)
    for (const Dynamic& item : speedChanges->items) {
      SpeedEvent* change = item.as<SpeedEvent>();
      if (!change || change->startTime > time || (found ? found->startTime : 0) > change->startTime) continue;
      // A change without a start speed inherits the speed in force before it, or 1 for the first.
      // This is written into the change, so looking up also updates the list's entries.
      if (!change->startSpeed) change->startSpeed = found ? found->speed : 1;
      found = change;
    }
  return found ? Ref<SpeedEvent>(found) : runtime::make<SpeedEvent>(0, 0, 0, 1.0, 1);
}

// Scroll distance at a time: what had built up when the change began, plus 0.45 per millisecond
// times its speed. With songTime 1000, position 450 and speed 2, time 1500 gives 500 * 0.45 * 2 +
// 450 = 900.
double PlayState::getTimeFromSV(double time, const SpeedEvent* event) const {
  if (!event) return time * 0.45;
  return (time - event->songTime) * 0.45 * event->speed + event->position;
}

// Relies on currentSV, which update refreshes each frame, instead of searching the list again.
double PlayState::getVisualPosition() { return getTimeFromSV(Conductor::songPosition, currentSV.get()); }

double PlayState::getNoteInitialTime(double time) { return getTimeFromSV(time, getSV(time).get()); }

namespace {
// Equal values give 0, which lets the stable sorts keep their existing order.
template <class T>
int32_t ascending(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}
}  // namespace

// A null change sorts as if it started at 0.
int32_t PlayState::svSort(const SpeedEvent* a, const SpeedEvent* b) {
  return ascending(a ? a->startTime : 0.0, b ? b->startTime : 0.0);
}

int32_t PlayState::sortByShit(const Note* a, const Note* b) {
  return ascending(a ? a->strumTime : 0.0, b ? b->strumTime : 0.0);
}

int32_t PlayState::sortByTime(const Dynamic& a, const Dynamic& b) {
  return ascending(field(a, "strumTime").asFloat(), field(b, "strumTime").asFloat());
}

int32_t PlayState::laserSort(double a, double b) { return ascending(a, b); }

// The positions must be read before the groups are placed at the end. Absent positions and camera
// speed keep their present values, while absent camera offsets go back to zero.
void PlayState::setStageData(const Dynamic& data) {
  defaultCamZoom = field(data, "defaultZoom").asFloat();
  if (camGame) camGame->set_zoom(defaultCamZoom);
  isPixelStage = field(data, "isPixelStage").isTrue();
  auto pair = [&](const char* key, double& x, double& y) {
    runtime::Array* a = field(data, key).asArray();
    if (!a) return;
    x = a->get(0).asFloat();
    y = a->get(1).asFloat();
  };
  pair("boyfriend", BF_X, BF_Y);
  pair("girlfriend", GF_X, GF_Y);
  pair("opponent", DAD_X, DAD_Y);
  if (!field(data, "camera_speed").isNull()) cameraSpeed = field(data, "camera_speed").asFloat();
  auto offset = [&](const char* key) {
    Dynamic v = field(data, key);
    return v.asArray() ? Ref<runtime::Array>(v.asArray()) : runtime::makeArray({Dynamic(0), Dynamic(0)});
  };
  boyfriendCameraOffset = offset("camera_boyfriend");
  opponentCameraOffset = offset("camera_opponent");
  girlfriendCameraOffset = offset("camera_girlfriend");
  // An existing group is moved rather than replaced, so its members and the references to it
  // survive a change of stage data.
  auto holder = [](Ref<flixel::group::FlxTypedSpriteGroup>& group, double x, double y) {
    if (!group)
      group = runtime::make<flixel::group::FlxTypedSpriteGroup>(x, y);
    else
      group->setPosition(x, y);
  };
  holder(boyfriendGroup, BF_X, BF_Y);
  holder(dadGroup, DAD_X, DAD_Y);
  holder(gfGroup, GF_X, GF_Y);
}

// Gives the column a key is bound to, the first one if several share it, or -1. The early return
// keeps a code of -1 from matching a -1 among the bindings.
int32_t PlayState::getKeyFromEvent(int32_t key) {
  if (key == -1 || !keysArray) return -1;
  for (size_t i = 0; i < keysArray->items.size(); ++i)
    if (runtime::Array* bound = keysArray->items[i].asArray())
      for (const Dynamic& code : bound->items)
        if (code.asInt() == key) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace tempra::states
