/*
 * Compresses interleaved float samples into a complete Ogg Vorbis file in memory, in a single
 * call. The steps follow the order libvorbis needs: settings and tags, three header packets, then
 * sample chunks that become blocks, packets and finally pages appended to the result. Encoder owns
 * the C state, so a throw part way still frees it.
 */
#include "platform/audio/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "runtime/Error.h"

namespace platform::audio {

namespace {

// libvorbis keeps its state in C structs that each need their own clear.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool dspReady = false;
  bool streamReady = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    // The flags cover a throw before these parts were set up. The block and dsp state go before
    // info, because the dsp state points to it.
    if (streamReady) ogg_stream_clear(&stream);
    if (dspReady) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

// Copies at once, since the page only points into the stream's own memory, which later calls
// reuse.
void append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> OggEncoder::encode(std::span<const float> interleaved, int channels,
                                        int sampleRate, const Tags& tags, float quality) {
  if (channels < 1 || channels > 2) throw runtime::Error("OggEncoder: channels must be 1 or 2");
  if (sampleRate < 8000 || sampleRate > 192000) throw runtime::Error("OggEncoder: bad sample rate");
  Encoder enc;
  if (vorbis_encode_init_vbr(&enc.info, channels, sampleRate, std::clamp(quality, -0.1f, 1.0f)) != 0)
    throw runtime::Error("OggEncoder: unsupported encoding settings");
  if (!tags.title.empty()) vorbis_comment_add_tag(&enc.comment, "TITLE", tags.title.c_str());
  if (!tags.artist.empty()) vorbis_comment_add_tag(&enc.comment, "ARTIST", tags.artist.c_str());
  vorbis_analysis_init(&enc.dsp, &enc.info);
  vorbis_block_init(&enc.dsp, &enc.block);
  enc.dspReady = true;
  // The serial only has to differ between streams in one file, and here there is just one.
  ogg_stream_init(&enc.stream, 0x5a1d1e);
  enc.streamReady = true;

  std::vector<uint8_t> out;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&enc.stream, &header);
  ogg_stream_packetin(&enc.stream, &commentHeader);
  ogg_stream_packetin(&enc.stream, &codeHeader);
  // Flushing writes the headers out although they do not fill a page, so audio starts on a fresh
  // page as the format requires.
  ogg_page page;
  while (ogg_stream_flush(&enc.stream, &page) != 0) append(out, page);

  // A trailing incomplete frame is dropped: 7 stereo samples make 3 frames.
  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  const size_t chunk = 4096;
  size_t done = 0;
  bool finished = false;
  while (!finished) {
    // 10000 frames go in as 4096, 4096, 1808 and then 0; empty input goes straight to 0.
    size_t count = std::min(chunk, frames - done);
    // A call with no frames tells the encoder that the input has ended.
    float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(count));
    for (size_t f = 0; f < count; ++f)
      for (int c = 0; c < channels; ++c)
        buffer[c][f] = interleaved[(done + f) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
    vorbis_analysis_wrote(&enc.dsp, static_cast<int>(count));
    done += count;
    if (count == 0) finished = true;

    // One chunk may complete no block or several, so everything ready is drained before more
    // samples go in.
    while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
      vorbis_analysis(&enc.block, nullptr);
      vorbis_bitrate_addblock(&enc.block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) == 1) {
        ogg_stream_packetin(&enc.stream, &packet);
        while (ogg_stream_pageout(&enc.stream, &page) != 0) append(out, page);
      }
    }
  }
  while (ogg_stream_flush(&enc.stream, &page) != 0) append(out, page);
  return out;
}

}  // namespace platform::audio
