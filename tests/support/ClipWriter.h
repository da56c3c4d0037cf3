#pragma once
// Short video clips made in code for the video tests: an AVI file with
// uncompressed top-down 24-bit frames and 16-bit PCM sound, readable by
// libvlc's own demuxer and decoders. Every frame shows four quadrants in
// known colours; the sound is a sine tone.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

struct Clip {
  int width = 64;
  int height = 48;
  int fps = 10;
  int frames = 5;
  int sampleRate = 22050;
  bool sound = true;
  double toneHz = 440;
  // Top left, top right, bottom left, bottom right, as 0xRRGGBB.
  uint32_t quadrants[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

  // The colour at (x, y) of every frame.
  uint32_t colourAt(int x, int y) const {
    return quadrants[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
  }

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
      out.push_back(uint8_t(v));
      out.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    auto patch = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
    };
    // Opens a chunk or list and returns where its size goes.
    auto open = [&](const char* t, const char* listType = nullptr) {
      tag(t);
      size_t at = out.size();
      u32(0);
      if (listType) tag(listType);
      return at;
    };
    auto close = [&](size_t at) {
      patch(at, uint32_t(out.size() - at - 4));
      if (out.size() % 2) out.push_back(0);
    };

    // Rows of three bytes a pixel, padded to four bytes.
    const uint32_t rowBytes = uint32_t(width * 3 + 3) / 4 * 4;
    const uint32_t frameBytes = rowBytes * uint32_t(height);
    const int samplesPerFrame = sampleRate / fps;
    const int streams = sound ? 2 : 1;

    size_t riff = open("RIFF", "AVI ");
    size_t hdrl = open("LIST", "hdrl");
    size_t avih = open("avih");
    u32(uint32_t(1000000 / fps));     // microseconds per frame
    u32(frameBytes * uint32_t(fps));  // max bytes per second
    u32(0);                           // padding granularity
    u32(0x10);                        // has index
    u32(uint32_t(frames));            // total frames
    u32(0);                           // initial frames
    u32(uint32_t(streams));           // streams
    u32(frameBytes);                  // suggested buffer size
    u32(uint32_t(width));
    u32(uint32_t(height));
    for (int i = 0; i < 4; ++i) u32(0);  // reserved
    close(avih);

    size_t strl = open("LIST", "strl");
    size_t strh = open("strh");
    tag("vids");
    u32(0);                 // handler: uncompressed
    u32(0);                 // flags
    u16(0);                 // priority
    u16(0);                 // language
    u32(0);                 // initial frames
    u32(1);                 // scale
    u32(uint32_t(fps));     // rate
    u32(0);                 // start
    u32(uint32_t(frames));  // length
    u32(frameBytes);        // suggested buffer size
    u32(0xFFFFFFFF);        // quality
    u32(0);                 // sample size
    u16(0), u16(0), u16(uint16_t(width)), u16(uint16_t(height));
    close(strh);
    size_t strf = open("strf");
    u32(40);
    u32(uint32_t(width));
    u32(uint32_t(-height));  // top-down rows
    u16(1);                  // planes
    u16(24);                 // bits per pixel
    u32(0);                  // BI_RGB
    u32(frameBytes);
    u32(0), u32(0), u32(0), u32(0);
    close(strf);
    close(strl);

    if (sound) {
      size_t astrl = open("LIST", "strl");
      size_t astrh = open("strh");
      tag("auds");
      u32(0), u32(0), u16(0), u16(0), u32(0);
      u32(1);                     // scale
      u32(uint32_t(sampleRate));  // rate
      u32(0);                     // start
      u32(uint32_t(samplesPerFrame * frames));
      u32(uint32_t(samplesPerFrame * 2));
      u32(0xFFFFFFFF);
      u32(2);  // sample size
      u16(0), u16(0), u16(0), u16(0);
      close(astrh);
      size_t astrf = open("strf");
      u16(1);  // PCM
      u16(1);  // mono
      u32(uint32_t(sampleRate));
      u32(uint32_t(sampleRate * 2));
      u16(2);   // block align
      u16(16);  // bits per sample
      close(astrf);
      close(astrl);
    }
    close(hdrl);

    struct Entry {
      const char* id;
      uint32_t offset, size;
    };
    std::vector<Entry> index;
    size_t movi = open("LIST", "movi");
    const size_t moviData = movi + 4;  // offsets count from the "movi" tag
    std::vector<uint8_t> picture(frameBytes);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const uint32_t c = colourAt(x, y);
        uint8_t* p = &picture[size_t(y) * rowBytes + size_t(x) * 3];
        p[0] = uint8_t(c), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c >> 16);
      }
    int64_t sample = 0;
    for (int f = 0; f < frames; ++f) {
      index.push_back({"00db", uint32_t(out.size() - moviData), frameBytes});
      size_t chunk = open("00db");
      out.insert(out.end(), picture.begin(), picture.end());
      close(chunk);
      if (!sound) continue;
      index.push_back({"01wb", uint32_t(out.size() - moviData), uint32_t(samplesPerFrame * 2)});
      size_t audio = open("01wb");
      for (int i = 0; i < samplesPerFrame; ++i, ++sample)
        u16(uint16_t(int16_t(12000 * std::sin(2 * M_PI * toneHz * double(sample) / sampleRate))));
      close(audio);
    }
    close(movi);
    size_t idx1 = open("idx1");
    for (const Entry& e : index) {
      tag(e.id);
      u32(0x10);
      u32(e.offset);
      u32(e.size);
    }
    close(idx1);
    close(riff);
    return out;
  }

  void write(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    const std::vector<uint8_t> data = bytes();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  }
};

}  // namespace testsupport
