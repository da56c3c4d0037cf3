/*
 * Packs named frames into texture sheets and writes generated files below one root, keeping an
 * entry for each file written. The content methods of Output share one path: get the bytes, write
 * them to disk, then record them under their path, which may be used only once. The atlas method
 * takes that path twice, for the sheet and for the XML that locates its frames. The manifest is
 * built from the recorded entries alone, so it has to be written after the files it should list.
 */
#include "Output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/image/PngCodec.h"

namespace contentgen {

namespace fs = std::filesystem;

// Numbering restarts at 0000 on each call, so a prefix should be added once if its frame names are
// to stay distinct: "idle" with two frames gives idle0000 and idle0001.
void Atlas::add(const std::string& prefix, const std::vector<Bitmap>& frames, bool zeroAppended) {
  int w = 0, h = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", int(i));
    frames_.push_back({prefix + digits, frames[i], {}});
    w = std::max(w, frames[i]->width());
    h = std::max(h, frames[i]->height());
  }
  // The group's size is the largest width and the largest height, which may come from different
  // frames. An empty list still records a group, with count 0 and size 0 x 0.
  groups_.push_back({prefix, int(frames.size()), w, h, zeroAppended});
}

void Atlas::addTrimmed(const std::string& prefix, const Bitmap& painted, int width, int height, int left,
                       int top) {
  // Checked before either list changes, so a throw leaves the atlas as it was. In a frame 100
  // wide, a part 40 wide may have a left of at most 60.
  if (left < 0 || top < 0 || left + painted->width() > width || top + painted->height() > height)
    throw std::runtime_error("painted part outside its frame: " + prefix);
  // The group gets the full frame size, not the painted size, so readers see the frame as it will
  // be shown.
  frames_.push_back({prefix + "0000", painted, {width, height, left, top}});
  groups_.push_back({prefix, 1, width, height, false});
}

// Fills rows in the order the frames were added, without sorting. `placed` should come in empty:
// entries already in it would be drawn onto the sheet as well.
Bitmap Atlas::pack(std::vector<Placed>& placed) const {
  // Rows no wider than a texture every device takes; one pixel apart so
  // smoothing never bleeds a neighbour in.
  constexpr int kMaxWidth = 2048;
  int x = 0, y = 0, rowHeight = 0, width = 0;
  for (const auto& [name, frame, trim] : frames_) {
    // After a frame 1500 wide x is 1501, so one 600 wide would reach 2101 and starts a new row.
    // The x > 0 test keeps an over-wide frame from leaving an empty row before it; such a frame
    // makes the sheet wider than the limit.
    if (x > 0 && x + frame->width() > kMaxWidth) {
      x = 0;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    placed.push_back({name, frame, x, y, trim});
    x += frame->width() + 1;
    // x already includes the gap after this frame, so one is taken off to keep the gap out of the
    // sheet's width.
    width = std::max(width, x - 1);
    rowHeight = std::max(rowHeight, frame->height());
  }
  // Drawing waits until all frames are placed, because only then is the size known. An atlas with
  // no frames still gets a 1 x 1 sheet.
  auto sheet = blank(std::max(width, 1), std::max(y + rowHeight, 1));
  for (const auto& p : placed)
    sheet->copyPixels(*p.frame, p.frame->rect(), {double(p.x), double(p.y)});
  return sheet;
}

// `path` must be relative, since joining an absolute path would drop the root. Missing directories
// are created and an existing file is replaced.
void Output::write(const std::string& path, const std::vector<uint8_t>& bytes) {
  fs::path full = fs::path(root_) / path;
  fs::create_directories(full.parent_path());
  std::ofstream file(full, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers both opening
  // and writing.
  if (!file) throw std::runtime_error("cannot write " + full.string());
}

Output::Entry& Output::note(const std::string& path, Entry entry) {
  if (entries_.count(path)) throw std::runtime_error("written twice: " + path);
  return entries_[path] = std::move(entry);
}

void Output::picture(const std::string& path, const Bitmap& picture) {
  auto bytes = picture->encodePng();
  write(path, bytes);
  note(path, {"picture", bytes.size(), picture->width(), picture->height(), 0, 0, "", {}});
}

// The cell size is only recorded for the manifest; the picture is neither cut nor measured against
// it.
void Output::grid(const std::string& path, const Bitmap& picture, int cellWidth, int cellHeight) {
  auto bytes = picture->encodePng();
  write(path, bytes);
  note(path, {"grid", bytes.size(), picture->width(), picture->height(), cellWidth, cellHeight, "", {}});
}

namespace {
// Works one character at a time, so the ampersands it adds are not escaped again. Apostrophes can
// stay because the attributes are put in double quotes.
std::string escapeXml(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}
// Handles quotes and backslashes only; control characters pass through unchanged, so names should
// have none.
std::string escapeJson(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}
}  // namespace

void Output::atlas(const std::string& path, const Atlas& atlas) {
  std::vector<Atlas::Placed> placed;
  auto sheet = atlas.pack(placed);
  std::string png = path + ".png", xmlPath = path + ".xml";
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\""
      << escapeXml(fs::path(png).filename().string()) << "\">\n";
  for (const auto& p : placed) {
    xml << "\t<SubTexture name=\"" << escapeXml(p.name) << "\" x=\"" << p.x << "\" y=\"" << p.y << "\" width=\""
        << p.frame->width() << "\" height=\"" << p.frame->height() << "\"";
    // The offsets are written negative: a part 12 pixels from the left of its frame gets
    // frameX="-12". The plain width and height remain those of the painted part on the sheet.
    if (p.trim.trimmed())
      xml << " frameX=\"" << -p.trim.left << "\" frameY=\"" << -p.trim.top << "\" frameWidth=\"" << p.trim.width
          << "\" frameHeight=\"" << p.trim.height << "\"";
    xml << "/>\n";
  }
  xml << "</TextureAtlas>\n";
  auto bytes = sheet->encodePng();
  write(png, bytes);
  std::string x = xml.str();
  write(xmlPath, {x.begin(), x.end()});
  // Only the sheet's entry carries the groups and the XML path; the XML itself is listed as plain
  // data.
  note(png, {"atlas", bytes.size(), sheet->width(), sheet->height(), 0, 0, xmlPath, atlas.groups()});
  note(xmlPath, {"data", x.size(), 0, 0, 0, 0, "", {}});
}

void Output::text(const std::string& path, const std::string& contents) {
  write(path, {contents.begin(), contents.end()});
  note(path, {"data", contents.size(), 0, 0, 0, 0, "", {}});
}

void Output::sound(const std::string& path, const std::vector<uint8_t>& ogg, const std::string& details) {
  write(path, ogg);
  note(path, {"sound", ogg.size(), 0, 0, 0, 0, "", {}});
  // Stored after note(), so a repeated path throws before the earlier details are replaced.
  soundDetails_[path] = details;
}

uint64_t Output::totalBytes() const {
  uint64_t total = 0;
  for (const auto& [path, e] : entries_) total += e.bytes;
  return total;
}

// `path` is used as given, not joined to the root, and the manifest gets no entry, so it is not
// counted in totalBytes(). Files come out in path order because the entries live in a std::map.
void Output::writeManifest(const std::string& path) const {
  std::ostringstream json;
  json << "{\"files\": [\n";
  bool first = true;
  for (const auto& [file, e] : entries_) {
    json << (first ? "" : ",\n") << "  {\"path\": \"" << escapeJson(file) << "\", \"kind\": \"" << e.kind
         << "\", \"bytes\": " << e.bytes;
    first = false;
    // The details go in unescaped after a comma, so they must be one or more complete JSON members
    // without surrounding braces.
    if (e.kind == "sound") json << ", " << soundDetails_.at(file);
    if (e.kind != "data" && e.kind != "sound") json << ", \"width\": " << e.width << ", \"height\": " << e.height;
    if (e.kind == "grid") json << ", \"cell\": [" << e.cellWidth << ", " << e.cellHeight << "]";
    if (e.kind == "atlas") {
      json << ", \"xml\": \"" << escapeJson(e.xml) << "\", \"prefixes\": [";
      for (size_t i = 0; i < e.groups.size(); ++i) {
        const auto& g = e.groups[i];
        json << (i ? ", " : "") << "{\"prefix\": \"" << escapeJson(g.prefix) << "\", \"frames\": " << g.count
             << ", \"width\": " << g.width << ", \"height\": " << g.height
             << ", \"zeroAppended\": " << (g.zeroAppended ? "true" : "false") << "}";
      }
      json << "]";
    }
    json << "}";
  }
  json << "\n]}\n";
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << json.str();
}

}  // namespace contentgen
