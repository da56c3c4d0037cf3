/*
 * Converts between PNG data and Image pixels through libpng, in memory or by way of files. The
 * public functions own the pixels, row pointers and error text, and pass them to decodeInto or
 * encodeInto, which own the png structs. When libpng fails, those helpers free the structs and
 * return false, and the caller then throws with the saved message. load and save add only file
 * access around decode and encode.
 */
#include "platform/image/PngCodec.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "runtime/Error.h"

namespace platform::image {

namespace {

// libpng reports errors by longjmp; the handler copies the message here and
// jumps back to the setjmp in the function that owns the png structs, where
// it becomes a C++ exception after libpng's state is freed.
struct ErrorState {
  char message[256] = "unknown error";
};

void onError(png_structp png, png_const_charp text) {
  auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", text ? text : "unknown error");
  // libpng requires that an error handler does not return, so png_error calls below end the
  // function they stand in.
  png_longjmp(png, 1);
}

// An empty handler keeps libpng from printing warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

struct Reader {
  std::span<const uint8_t> bytes;
  size_t offset = 0;
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  // offset never passes the size, so the subtraction cannot wrap, whereas offset + length could
  // overflow.
  if (length > reader->bytes.size() - reader->offset) png_error(png, "unexpected end of data");
  std::memcpy(out, reader->bytes.data() + reader->offset, length);
  reader->offset += length;
}

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Given a null flush function, libpng may fall back to one that treats the io pointer as a FILE,
// which here is a vector.
void flushNothing(png_structp) {}

// load cuts the five characters of "PNG: " off again, so a change of prefix must be matched there.
[[noreturn]] void fail(const std::string& what) { throw runtime::Error("PNG: " + what); }

// Everything between setjmp and its longjmp lives in plain storage owned
// outside, so no C++ destructor is skipped by the jump.
bool decodeInto(std::span<const uint8_t> bytes, Image& image, std::vector<png_bytep>& rows,
                ErrorState& state) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
  if (!png) fail("out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    fail("out of memory");
  }
  Reader reader{bytes, 0};
  // Returns 0 when first called; a later libpng error lands here again with a nonzero value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, readBytes);
  png_set_user_limits(png, 1 << 20, 1 << 20);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info);
  png_uint_32 h = png_get_image_height(png, info);
  // Widened to 64 bits, since the product can exceed 32. The limit is 268,435,456 pixels, so
  // 1,048,576 x 256 just passes. It comes before the resize, so no memory is taken for a refused
  // picture.
  if (int64_t{w} * h > PngCodec::kMaxPixels) png_error(png, "image too large");

  // Normalise every colour type and depth to 8-bit BGRA in memory, which on
  // a little-endian machine reads as 0xAARRGGBB words.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Adds opaque alpha only where the file has none; alpha from the file or from a transparency
  // chunk stays.
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Checked after the update, when the row size reflects the conversions. Each row gets exactly w
  // * 4 bytes below, so a longer one would run into the next.
  if (png_get_rowbytes(png, info) != w * 4) png_error(png, "unsupported pixel layout");

  image.width = static_cast<int>(w);
  image.height = static_cast<int>(h);
  image.pixels.resize(size_t{w} * h);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y)
    rows[y] = reinterpret_cast<png_bytep>(image.pixels.data() + size_t{y} * w);
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so a file cut off after its pixel data is still rejected.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool encodeInto(const Image& image, std::vector<uint8_t>& out, std::vector<png_bytep>& rows,
                ErrorState& state) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
  if (!png) fail("out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    fail("out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, writeBytes, flushNothing);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Set after the header is written, as libpng expects of write transformations. Memory holds B,
  // G, R, A on a little-endian machine, while the file stores R, G, B, A.
  png_set_bgr(png);
  rows.resize(image.height);
  for (int y = 0; y < image.height; ++y)
    rows[y] = reinterpret_cast<png_bytep>(
        const_cast<uint32_t*>(image.pixels.data() + size_t(y) * image.width));
  // libpng copies each row before it transforms it, so the const image stays unchanged despite the
  // cast.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Image PngCodec::decode(std::span<const uint8_t> bytes) {
  // The length test comes first because png_sig_cmp reads eight bytes.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) fail("not a PNG file");
  Image image;
  std::vector<png_bytep> rows;
  ErrorState state;
  if (!decodeInto(bytes, image, rows, state)) fail(std::string("corrupt data: ") + state.message);
  return image;
}

Image PngCodec::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot open \"" + path + "\"");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) fail("cannot read \"" + path + "\"");
  try {
    return decode(bytes);
  } catch (const runtime::Error& e) {
    // Replaces the prefix instead of doubling it, giving for example: PNG: not a PNG file in
    // "a.png".
    fail(std::string(e.what()).substr(5) + " in \"" + path + "\"");
  }
}

std::vector<uint8_t> PngCodec::encode(const Image& image) {
  if (image.width <= 0 || image.height <= 0) fail("cannot encode an empty image");
  // Row pointers are computed from width and height alone, so a shorter vector would be read past
  // its end.
  if (image.pixels.size() != size_t(image.width) * size_t(image.height))
    fail("pixel count does not match the image size");
  std::vector<uint8_t> out;
  std::vector<png_bytep> rows;
  ErrorState state;
  if (!encodeInto(image, out, rows, state)) fail(std::string("cannot encode: ") + state.message);
  return out;
}

void PngCodec::save(const Image& image, const std::string& path) {
  // Encoding precedes opening, which truncates, so an image that cannot be encoded leaves an
  // existing file intact.
  std::vector<uint8_t> bytes = encode(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) fail("cannot write \"" + path + "\"");
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Pushes buffered bytes out so that a late write error, such as a full disk, shows in the test
  // below.
  out.flush();
  if (!out) fail("cannot write \"" + path + "\"");
}

}  // namespace platform::image
