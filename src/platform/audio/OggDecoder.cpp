/*
 * Turns Ogg Vorbis bytes held in memory into 16-bit PCM by giving vorbisfile callbacks that read,
 * seek and tell on a vector. The constructor opens the stream and fixes its rate, channel count
 * and length; read then refuses a section with another format. read, seek and decodeAll share one
 * decode position inside state_, so their order matters. checkComplete needs no decoder: it walks
 * the raw pages and their checksums without decoding audio.
 */
#include "platform/audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <strings.h>

#include "runtime/Error.h"

namespace platform::audio {

namespace {

struct Cursor {
  const std::vector<uint8_t>* bytes = nullptr;
  size_t offset = 0;
};

// Follows fread: the result counts whole items, not bytes. With 10 bytes left, size 4 and count 5,
// it copies 2 items and leaves the cursor 2 bytes short of the end.
size_t readBytes(void* out, size_t size, size_t count, void* source) {
  auto* cursor = static_cast<Cursor*>(source);
  if (size == 0) return 0;
  size_t left = cursor->bytes->size() - cursor->offset;
  size_t items = std::min(count, left / size);
  // Empty data has no buffer to copy from at all.
  if (items == 0) return 0;
  std::memcpy(out, cursor->bytes->data() + cursor->offset, items * size);
  cursor->offset += items * size;
  return items;
}

// The position just past the last byte is allowed, because vorbisfile seeks there to learn the
// length. A refused target leaves the cursor alone: in 100 bytes, SEEK_END with -30 gives 70, and
// SEEK_CUR with 40 from there would be 110 and returns -1.
int seekBytes(void* source, ogg_int64_t offset, int whence) {
  auto* cursor = static_cast<Cursor*>(source);
  int64_t base = whence == SEEK_SET ? 0
                 : whence == SEEK_CUR ? static_cast<int64_t>(cursor->offset)
                                      : static_cast<int64_t>(cursor->bytes->size());
  int64_t target = base + offset;
  if (target < 0 || target > static_cast<int64_t>(cursor->bytes->size())) return -1;
  cursor->offset = static_cast<size_t>(target);
  return 0;
}

long tellBytes(void* source) { return static_cast<long>(static_cast<Cursor*>(source)->offset); }

std::string openFailure(int code) {
  switch (code) {
    case OV_ENOTVORBIS: return "is not Ogg Vorbis data";
    case OV_EVERSION: return "has an unsupported Vorbis version";
    case OV_EBADHEADER: return "has a corrupt Vorbis header";
    case OV_EREAD: return "could not be read";
    default: return "is not a readable Ogg Vorbis stream";
  }
}

// The value of a comment "KEY=value", compared without case as Vorbis
// comments are.
std::string commentValue(const vorbis_comment* comments, const char* key) {
  if (!comments) return {};
  size_t keyLength = std::strlen(key);
  for (int i = 0; i < comments->comments; ++i) {
    const char* entry = comments->user_comments[i];
    int length = comments->comment_lengths[i];
    // Keeps entry[keyLength] inside the entry. "TITLE" (length 5) is skipped, while "TITLE=" (6)
    // matches and gives an empty value, the same result as a missing key.
    if (!entry || length <= static_cast<int>(keyLength)) continue;
    if (entry[keyLength] == '=' && strncasecmp(entry, key, keyLength) == 0)
      return std::string(entry + keyLength + 1, static_cast<size_t>(length) - keyLength - 1);
  }
  return {};
}

// The Ogg page checksum: CRC-32, polynomial 0x04c11db7, not reflected,
// computed with the checksum field itself zeroed.
uint32_t pageChecksum(const uint8_t* page, size_t size) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
  }
  return crc;
}

}  // namespace

// vorbisfile keeps the address of cursor, which points at the vector held by bytes, so they live
// together in one heap object that stays put. The destructor body runs before the members go, so
// ov_clear still finds them.
struct OggDecoder::State {
  Bytes bytes;
  Cursor cursor;
  OggVorbis_File file{};
  bool open = false;
  ~State() {
    if (open) ov_clear(&file);
  }
};

OggDecoder::OggDecoder(Bytes bytes, std::string name)
    : state_(std::make_unique<State>()), name_(std::move(name)) {
  if (!bytes) throw runtime::Error("Sound '" + name_ + "' has no data");
  state_->bytes = std::move(bytes);
  state_->cursor.bytes = state_->bytes.get();
  // No close callback, since State owns the data. The seek callback makes the stream seekable,
  // which ov_pcm_total and ov_pcm_seek depend on.
  ov_callbacks callbacks{readBytes, seekBytes, nullptr, tellBytes};
  int code = ov_open_callbacks(&state_->cursor, &state_->file, nullptr, 0, callbacks);
  if (code != 0) throw runtime::Error("Sound '" + name_ + "' " + openFailure(code));
  // A throw further down still destroys state_, which from here on closes the file.
  state_->open = true;
  const vorbis_info* info = ov_info(&state_->file, -1);
  if (!info || info->rate <= 0) throw runtime::Error("Sound '" + name_ + "' has a corrupt Vorbis header");
  if (info->channels < 1 || info->channels > 2)
    throw runtime::Error("Sound '" + name_ + "' has " + std::to_string(info->channels) +
                         " channels; only mono and stereo are supported");
  sampleRate_ = static_cast<int>(info->rate);
  channels_ = info->channels;
  frames_ = ov_pcm_total(&state_->file, -1);
  if (frames_ < 0) throw runtime::Error("Sound '" + name_ + "' has no readable length");
  if (frames_ > kMaxFrames) throw runtime::Error("Sound '" + name_ + "' is too long");
  const vorbis_comment* comments = ov_comment(&state_->file, -1);
  title_ = commentValue(comments, "TITLE");
  artist_ = commentValue(comments, "ARTIST");
}

OggDecoder::~OggDecoder() = default;

int64_t OggDecoder::read(int16_t* out, int64_t count) {
  int64_t done = 0;
  const int frameBytes = channels_ * 2;
  while (done < count) {
    // 65536 fits an int and is a whole number of 2 or 4 byte frames. ov_read may return far less
    // than asked, hence the loop; a result below count means the stream ended.
    int64_t wantBytes = std::min<int64_t>((count - done) * frameBytes, 1 << 16);
    int link = 0;
    long got = ov_read(&state_->file, reinterpret_cast<char*>(out + done * channels_),
                       static_cast<int>(wantBytes), 0, 2, 1, &link);
    if (got == 0) break;
    if (got == OV_HOLE) throw runtime::Error("Sound '" + name_ + "' is corrupt (damaged page)");
    if (got < 0) throw runtime::Error("Sound '" + name_ + "' is corrupt (undecodable data)");
    // A chained stream can change format at each link, and got / frameBytes would then miscount.
    const vorbis_info* info = ov_info(&state_->file, link);
    if (!info || info->channels != channels_ || info->rate != sampleRate_)
      throw runtime::Error("Sound '" + name_ + "' changes its sample format part way");
    done += got / frameBytes;
  }
  return done;
}

void OggDecoder::seek(int64_t frame) {
  // Out-of-range requests go to the nearest end; at frames_ the next read returns 0.
  frame = std::clamp<int64_t>(frame, 0, frames_);
  if (ov_pcm_seek(&state_->file, frame) != 0)
    throw runtime::Error("Sound '" + name_ + "' could not seek (corrupt data)");
}

std::vector<int16_t> OggDecoder::decodeAll() {
  // The length comes from the last page's granule, which a damaged file can
  // make huge: grow with what actually decodes instead of trusting it.
  constexpr int64_t kChunk = 1 << 16;
  std::vector<int16_t> pcm;
  pcm.reserve(static_cast<size_t>(std::min<int64_t>(frames_, int64_t{48000} * 600) * channels_));
  // Decoding starts at the current position, and a short read does not end it: 100000 frames come
  // as 65536, 34464 and 0, after which the unused tail is trimmed.
  int64_t done = 0;
  while (true) {
    pcm.resize(static_cast<size_t>((done + kChunk) * channels_));
    int64_t got = read(pcm.data() + done * channels_, kChunk);
    done += got;
    if (got == 0 || done > kMaxFrames) break;
  }
  pcm.resize(static_cast<size_t>(done * channels_));
  return pcm;
}

void OggDecoder::checkComplete(const std::vector<uint8_t>& bytes, const std::string& name) {
  size_t offset = 0;
  bool ended = false;
  if (bytes.empty()) throw runtime::Error("Sound '" + name + "' is empty");
  while (offset < bytes.size()) {
    if (bytes.size() - offset < 27) throw runtime::Error("Sound '" + name + "' is truncated");
    const uint8_t* page = bytes.data() + offset;
    if (std::memcmp(page, "OggS", 4) != 0) {
      if (offset == 0) throw runtime::Error("Sound '" + name + "' is not Ogg Vorbis data");
      throw runtime::Error("Sound '" + name + "' is corrupt (broken page structure)");
    }
    // Byte 26 counts the segments, whose sizes follow the 27-byte header and add up to the body.
    // Two segments of 255 and 10 give 27 + 2 + 265 = 294 bytes. Each length is checked before the
    // bytes it covers are read.
    size_t segments = page[26];
    if (bytes.size() - offset < 27 + segments) throw runtime::Error("Sound '" + name + "' is truncated");
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += page[27 + i];
    size_t pageSize = 27 + segments + body;
    if (bytes.size() - offset < pageSize) throw runtime::Error("Sound '" + name + "' is truncated");
    uint32_t stored = uint32_t{page[22]} | uint32_t{page[23]} << 8 | uint32_t{page[24]} << 16 |
                      uint32_t{page[25]} << 24;
    // The decoder would skip a damaged page and play on with a gap.
    if (pageChecksum(page, pageSize) != stored)
      throw runtime::Error("Sound '" + name + "' is corrupt (damaged page)");
    // Overwritten by each page, so only the flag on the last page decides.
    ended = (page[5] & 0x04) != 0;
    offset += pageSize;
  }
  if (!ended) throw runtime::Error("Sound '" + name + "' is truncated");
}

}  // namespace platform::audio
