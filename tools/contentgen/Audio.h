#pragma once
// Everything the game plays, rendered, levelled and encoded as Ogg Vorbis.
// Music and voices are brought to one integrated loudness; effects are
// kept well below it. Renders run on several threads, each sound on its
// own, and are written in a fixed order, so the bytes never change.

#include <functional>
#include <string>
#include <vector>

#include "Output.h"
#include "Synth.h"

namespace contentgen {

// Integrated loudness of every piece of music and every voice track.
constexpr double kMusicLufs = -14.0;
// Effects: the loudest 400 ms of any of them stays this far under the music.
constexpr double kEffectHeadroom = 6.0;

struct SoundJob {
  enum class Level { Music, Effect };
  std::string path;                      // below the output root, with ".ogg"
  std::function<synth::Track()> render;  // called on a worker thread
  Level level = Level::Music;
  // Effects: the loudest moment, LUFS (at most kMusicLufs - kEffectHeadroom).
  double effectLufs = -22.0;
  bool looped = false;
  double bpm = 0;
  std::vector<double> beats;  // an instrumental's beat times, ms
  std::string title;
};

// Renders, levels and encodes every job, then writes them in order.
void writeSounds(Output& out, std::vector<SoundJob>& jobs);

// The families of sounds.
void addEffects(std::vector<SoundJob>& jobs);
void addMusic(std::vector<SoundJob>& jobs);
// The story dialogue's typing, closing and box sounds and its music.
void addDialogueSounds(std::vector<SoundJob>& jobs);
// The demo week: its songs' audio jobs, and their charts and data files
// written at once.
void addSongs(Output& out, std::vector<SoundJob>& jobs);

}  // namespace contentgen
