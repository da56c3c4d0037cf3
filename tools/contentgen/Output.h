#pragma once
// Where the generator writes: every file goes below one root and is noted
// in the manifest with its size and, for pictures, what the checks must
// find in it (atlas prefixes and frame counts, grid cells).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Draw.h"

namespace contentgen {

// Frames of one Sparrow atlas, named prefix + four digits, packed in rows.
class Atlas {
 public:
  // `zeroAppended`: the reader asks for prefix + "0", so a longer frame name
  // that starts with the bare prefix does not reach it.
  void add(const std::string& prefix, const std::vector<Bitmap>& frames, bool zeroAppended = false);
  // One frame of `width` x `height` of which only `painted` holds anything,
  // its top left at (`left`, `top`); the sheet keeps the painted part.
  void addTrimmed(const std::string& prefix, const Bitmap& painted, int width, int height, int left, int top);

  struct Group {
    std::string prefix;
    int count;
    int width, height;
    bool zeroAppended;
  };
  // Where the painted part sits in its full frame.
  struct Trim {
    int width = 0, height = 0, left = 0, top = 0;
    bool trimmed() const { return width > 0; }
  };
  struct Placed {
    std::string name;
    Bitmap frame;
    int x, y;
    Trim trim;
  };
  const std::vector<Group>& groups() const { return groups_; }
  // Lays the frames out; returns the sheet and the placements.
  Bitmap pack(std::vector<Placed>& placed) const;

 private:
  std::vector<Group> groups_;
  struct Frame {
    std::string name;
    Bitmap bitmap;
    Trim trim;
  };
  std::vector<Frame> frames_;
};

class Output {
 public:
  explicit Output(std::string root) : root_(std::move(root)) {}

  // Paths below the root: "assets/shared/images/uhoh.png" and the like.
  void picture(const std::string& path, const Bitmap& picture);
  void grid(const std::string& path, const Bitmap& picture, int cellWidth, int cellHeight);
  // `path` without extension: writes path.png and path.xml.
  void atlas(const std::string& path, const Atlas& atlas);
  void text(const std::string& path, const std::string& contents);
  // Ogg Vorbis bytes; `details` are further JSON members for the checks.
  void sound(const std::string& path, const std::vector<uint8_t>& ogg, const std::string& details);

  void writeManifest(const std::string& path) const;
  uint64_t totalBytes() const;
  size_t fileCount() const { return entries_.size(); }

 private:
  struct Entry {
    std::string kind;  // "picture", "grid", "atlas", "data", "sound"
    uint64_t bytes = 0;
    int width = 0, height = 0;
    int cellWidth = 0, cellHeight = 0;
    std::string xml;
    std::vector<Atlas::Group> groups;
  };
  void write(const std::string& path, const std::vector<uint8_t>& bytes);
  Entry& note(const std::string& path, Entry entry);

  std::string root_;
  std::map<std::string, Entry> entries_;
  std::map<std::string, std::string> soundDetails_;
};

// The families of pictures and data files, one source file each.
void makeShell(Output& out);
void makeMenus(Output& out);
void makeAlphabet(Output& out);
void makeHud(Output& out);
void makeNotes(Output& out);
void makeCharacters(Output& out);
void makeStage(Output& out);
void makeAudio(Output& out);
void makeCredits(Output& out);
void makeDialogue(Output& out);
void makeLoading(Output& out);
void makeCreditsVideoPictures(Output& out);
void makeChartEditor(Output& out);
void makeCharacterEditor(Output& out);
void makeEditorFriends(Output& out);

inline const std::string kImages = "assets/shared/images/";

}  // namespace contentgen
