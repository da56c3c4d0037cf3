// The chart editor's waveform: the samples of the current section reduced
// to one peak pair per pixel row and channel, drawn as blue lines centred
// on the waveform sprite, and below one texture's height on further pieces.

#include <algorithm>
#include <cmath>
#include <exception>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "platform/audio/OggDecoder.h"
#include "platform/audio/SoundData.h"
#include "platform/display/BitmapData.h"
#include "runtime/Numbers.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Conductor.h"
#include "tempra/states/editors/ChartingState.h"

namespace tempra::states::editors {

using flixel::FlxSprite;
using runtime::Array;
using runtime::Dynamic;

namespace {

// Rows of one waveform texture, as the grid's pieces; past 16 pieces a
// section's waveform is not drawn further, as its grid is not.
constexpr int32_t kPiece = 4080;
// At 4080 rows a piece this stops a waveform at 65280 rows, however tall the grid is.
constexpr int64_t kMostPieces = 16;
// A streamed track longer than this is not decoded for its waveform: a
// quarter of an hour of stereo is about 160 MB of samples already.
constexpr double kLongestDecodedMs = 15 * 60 * 1000.0;

bool chosen(const char* name) {
  return flixel::FlxG::save && flixel::FlxG::save->data &&
         flixel::FlxG::save->data->get(runtime::Symbol(name)).isTrue();
}

// Lists are indexed by side (0 left, 1 right), then by kind (0 the depth below zero, 1 the height
// above it). Each starts with a single 0, so a first row is added to that 0 rather than pushed.
runtime::Ref<Array> freshLists() {
  auto side = [] {
    return Dynamic(runtime::makeArray(
        {Dynamic(runtime::makeArray({Dynamic(0)})), Dynamic(runtime::makeArray({Dynamic(0)}))}));
  };
  return runtime::makeArray({side(), side()});
}

// Gives the live list, not a copy, so put can write through it. A slot that holds no array comes
// back as null, which put and drawWaveform both accept.
Array* list(Array* lists, int32_t side, int32_t which) {
  Array* pair = lists->get(side).asArray();
  return pair ? pair->get(which).asArray() : nullptr;
}

// Tracks are mixed by addition: the first one to reach a row appends it, a later one adds to it.
// Rows must come in order from 0, since a push lands at the end whatever the row number is.
void put(Array* values, int32_t row, double value) {
  if (!values) return;
  if (values->get_length() <= row)
    values->push(Dynamic(value));
  else
    values->set(row, Dynamic(values->get(row).asFloat() + value));
}

// 65535 rather than 65536, as the waveform has always been scaled.
double level(int16_t sample) {
  // The bits are read as 0 to 65535 and the upper half is moved below zero, so results lie just
  // inside -0.5 to 0.5. -32768 becomes 32768, then -32767, about -0.5; -1 becomes 65535, then
  // exactly 0.
  const double u = double(uint16_t(sample));
  return (u > 32767.5 ? u - 65535 : u) / 65535;
}

}  // namespace

// Start and end are in milliseconds. At 44.1 kHz a 2000 ms section on 640 rows has 88200 frames,
// so perRow is 137. That truncation makes rows slightly short and would close more than 640 of
// them, so the walk stops once rows + 1 have closed.
runtime::Ref<Array> ChartingState::waveformData(const platform::audio::SoundData* buffer, double start,
                                                double end, double multiply, runtime::Ref<Array> lists,
                                                int32_t rows) {
  if (!buffer || !buffer->pcm()) return freshLists();
  if (!lists) lists = freshLists();
  const std::vector<int16_t>& pcm = *buffer->pcm();
  const double khz = buffer->sampleRate() / 1000.0;
  // A section no track reaches (a chart's huge beat count) shows nothing.
  constexpr double kFramesBound = 4e18;
  // Written as negated comparisons so that NaN is turned away too. The bound keeps start, end and
  // their difference within int64_t for the casts below.
  if (rows < 1 || !(std::fabs(start * khz) < kFramesBound) || !(std::fabs(end * khz) < kFramesBound))
    return lists;
  const int64_t channels = buffer->channels();
  const int64_t first = int64_t(start * khz);
  const int64_t perRow = int64_t((end - start) * khz / rows);
  // Without a whole sample per row no row closes; nothing to walk for.
  if (perRow < 1) return lists;
  // The walk ends at the buffer's last frame and at the section's end.
  const int64_t last = std::min(buffer->frames() - 1, int64_t(end * khz));
  double lmin = 0, lmax = 0, rmin = 0, rmax = 0;
  int32_t row = 0;
  for (int64_t i = std::max<int64_t>(first, 0); i <= last; ++i) {
    const size_t at = size_t(i * channels);
    if (at >= pcm.size()) break;
    ++waveformFramesRead;
    const double l = level(pcm[at]);
    if (l < lmin) lmin = l;
    if (l > lmax) lmax = l;
    if (channels > 1 && at + 1 < pcm.size()) {
      const double r = level(pcm[at + 1]);
      if (r < rmin) rmin = r;
      if (r > rmax) rmax = r;
    }
    // Rows close on multiples of perRow counted from the buffer's start, not the section's, so the
    // first row may cover fewer frames than the rest.
    if (i % perRow != 0) continue;
    // A mono track fills both sides with the same peaks, so the average taken in drawWaveform
    // keeps its full size.
    const bool stereo = channels > 1;
    put(list(lists.get(), 0, 0), row, std::abs(lmin) * multiply);
    put(list(lists.get(), 0, 1), row, lmax * multiply);
    put(list(lists.get(), 1, 0), row, std::abs(stereo ? rmin : lmin) * multiply);
    put(list(lists.get(), 1, 1), row, (stereo ? rmax : lmax) * multiply);
    ++row;
    lmin = lmax = rmin = rmax = 0;
    if (row > rows) break;
  }
  return lists;
}

// In each row a and c are the two sides' depths, b and e their heights. Each pair is averaged, so
// the bar runs from half - (a + c) / 2 to half + (b + e) / 2, and clamping each value to half
// keeps it inside the texture.
void ChartingState::drawWaveform() {
  const int32_t g = GRID_SIZE * 8, half = int32_t(g * 0.5);
  const double scale = g / 1.12;
  auto at = [&](int32_t side, int32_t which, int32_t row) {
    Array* values = list(wavData.get(), side, which);
    const double v = values && row < values->get_length() ? values->get(row).asFloat() : 0;
    return std::clamp(v * scale, -double(half), double(half));
  };
  int32_t count = 0;
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t which = 0; which < 2; ++which)
      if (Array* values = list(wavData.get(), side, which)) count = std::max(count, values->get_length());
  for (int32_t r = 0; r < count; ++r) {
    // Row 5000 falls on piece 1, at row 920 of its bitmap. Piece 0 is waveformSprite itself, so
    // piece n sits at index n - 1 of the group.
    const size_t piece = size_t(r / kPiece);
    FlxSprite* target = piece == 0 ? waveformSprite.get()
                        : waveformPieces_ && piece - 1 < waveformPieces_->members.size()
                            ? dynamic_cast<FlxSprite*>(waveformPieces_->members[piece - 1].get())
                            : nullptr;
    platform::display::BitmapData* pixels = target ? target->get_pixels().get() : nullptr;
    // Rows past the drawn pieces are outside every bitmap.
    if (!pixels) break;
    const double a = at(0, 0, r), b = at(0, 1, r), c = at(1, 0, r), e = at(1, 1, r);
    pixels->fillRect({half - (a + c) / 2, double(r % kPiece), (a + c) / 2 + (b + e) / 2, 1}, 0xFF0000FF);
    target->dirty = true;
  }
}

// Rebuilds blank textures to fit the present grid. A grid 10000 high gets 4080 rows on
// waveformSprite and two further pieces: 4080 rows at offset 4080 and 1840 rows at 8160.
void ChartingState::clearWaveform() {
  const int64_t height = std::max<int64_t>(1, int64_t(gridBG->get_height()));
  const int64_t drawn = std::min<int64_t>(height, kPiece * kMostPieces);
  waveformSprite->makeGraphic(GRID_SIZE * 8, int32_t(std::min<int64_t>(drawn, kPiece)), 0x00FFFFFF, true);
  if (auto pixels = waveformSprite->get_pixels())
    pixels->fillRect({0, 0, gridBG->get_width(), gridBG->get_height()}, 0x00FFFFFF);
  // The group is made once and placed right after waveformSprite, so that its pieces draw at the
  // same depth.
  if (!waveformPieces_) {
    waveformPieces_ = runtime::make<Group>();
    auto at = std::find_if(members.begin(), members.end(),
                           [&](const Member& m) { return m.get() == waveformSprite.get(); });
    if (at != members.end())
      insert(int32_t(at - members.begin()) + 1, waveformPieces_.get());
    else
      add(waveformPieces_.get());
  }
  // Clearing a group does not destroy its members, so the old pieces are destroyed first.
  for (const auto& piece : waveformPieces_->members)
    if (piece) piece->destroy();
  waveformPieces_->clear();
  for (int64_t top = kPiece; top < drawn; top += kPiece) {
    auto piece = runtime::make<FlxSprite>(waveformSprite->x, waveformSprite->y + double(top));
    piece->makeGraphic(GRID_SIZE * 8, int32_t(std::min<int64_t>(kPiece, drawn - top)), 0x00FFFFFF, true);
    waveformPieces_->add(piece.get());
  }
}

void ChartingState::updateWaveform() {
  if (!waveformSprite || !gridBG) return;
  if (waveformPrinted) clearWaveform();
  waveformPrinted = false;
  // With neither waveform chosen the bitmap stays clear.
  if (!chosen("chart_waveformInst") && !chosen("chart_waveformVoices")) return;
  reduceSection(chosen("chart_waveformInst"), chosen("chart_waveformVoices"));
  drawWaveform();
  waveformPrinted = true;
}

// The returned pointer is borrowed: the samples belong to `data` or to an entry of decodedTracks_.
// A streamed track is decoded whole once and found again by its data object.
const platform::audio::SoundData* ChartingState::waveformSamples(
    const std::shared_ptr<const platform::audio::SoundData>& data) {
  if (!data || !data->streamed()) return data.get();
  for (const Decoded& known : decodedTracks_)
    if (known.source == data) return known.whole.get();
  Decoded decoded{data, nullptr};
  if (data->length() > kLongestDecodedMs) {
    if (flixel::FlxG::log)
      flixel::FlxG::log->warn(Dynamic("Chart Editor: " + data->name() + " is too long to draw its waveform"));
  } else {
    try {
      std::unique_ptr<platform::audio::OggDecoder> decoder = data->openStream();
      if (decoder) {
        ++waveformDecodes;
        decoded.whole = platform::audio::SoundData::fromPcm(decoder->decodeAll(), data->sampleRate(),
                                                            data->channels(), data->name());
      }
    } catch (const std::exception& e) {
      // A track that will not decode draws no waveform; it is not tried again.
      if (flixel::FlxG::log) flixel::FlxG::log->error(Dynamic(std::string("Chart Editor: ") + e.what()));
    }
  }
  // Kept even when `whole` is null, so a track that is too long is neither tried nor warned about
  // again.
  decodedTracks_.push_back(decoded);
  return decoded.whole.get();
}

void ChartingState::reduceSection(bool inst, bool voices) {
  wavData = runtime::makeArray(
      {Dynamic(runtime::makeArray({Dynamic(runtime::makeArray()), Dynamic(runtime::makeArray())})),
       Dynamic(runtime::makeArray({Dynamic(runtime::makeArray()), Dynamic(runtime::makeArray())}))});
  // Rounds to the nearest step, so 3.9 beats give 16. With a stepCrotchet of 125 ms, 16 steps make
  // a section of 2000 ms.
  const int32_t steps = runtime::num::checkedInt(std::floor(getSectionBeats() * 4 + 0.5));
  const double start = sectionStartTime();
  const double end = start + data::Conductor::stepCrotchet * steps;
  const int32_t rows = runtime::num::checkedInt(gridBG->get_height());
  auto add = [&](const flixel::sound::FlxSound* sound) {
    if (!sound) return;
    if (const platform::audio::SoundData* samples = waveformSamples(sound->data()))
      wavData = waveformData(samples, start, end, 1, wavData, rows);
  };
  // The instrumental wins when both are chosen. Otherwise both vocal groups are summed into one
  // waveform.
  if (inst && flixel::FlxG::sound) add(flixel::FlxG::sound->music.get());
  if (!inst && voices && vocals)
    for (auto* side : {vocals->playerVocals.get(), vocals->opponentVocals.get()})
      if (side)
        for (const auto& member : side->members) add(dynamic_cast<flixel::sound::FlxSound*>(member.get()));
}

}  // namespace tempra::states::editors
