#pragma once
// How visible notes and receptors are. Notes combine plain transparency
// with effects keyed to their distance from the receptors: hidden (fading
// out on the way in), sudden (fading in late), stealth (fading everywhere,
// glowing while they fade), blink and a distance-based vanish. Receptors
// take only the plain "alpha" and "dark" values. In effect from
// registration on, so it holds everything fully visible while its values
// are 0.

#include <cstdint>
#include <string>
#include <vector>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class AlphaModifier : public NoteModifier {
  RUNTIME_OBJECT(AlphaModifier)
 public:
  uint8_t hooks() const override { return hooksOf<AlphaModifier>(); }
  bool placesInBatch() const override { return isExactly<AlphaModifier>(); }
  void updateEach(const Batch& batch) override;
  AlphaModifier();
  ~AlphaModifier() override;
  void construct(ModManager* modMgr = nullptr, Modifier* parent = nullptr);

  // The length of the hidden and sudden bands in pixels, for every
  // instance. At 0 a band is a hard edge at its start line.
  static int32_t fadeDistY;

  bool ignorePos() const override { return true; }
  bool ignoreUpdateReceptor() const override { return false; }
  bool ignoreUpdateNote() const override { return false; }
  bool shouldExecute(int32_t, double) const override { return true; }
  const std::string& getName() const override;
  std::vector<std::string> getSubmods() const override;
  void updateReceptor(double beat, objects::StrumNote* receptor, ::math::Vector3* pos,
                      int32_t player) override;
  // Read for the note's own field, whatever player the manager passes. A
  // non-zero "dontUseStealthGlow" turns the glow off.
  void updateNote(double beat, objects::Note* note, ::math::Vector3* pos, int32_t player) override;

  double getHiddenSudden(int32_t player = -1) const;
  double getHiddenEnd(int32_t player = -1) const;
  double getHiddenStart(int32_t player = -1) const;
  double getSuddenEnd(int32_t player = -1) const;
  double getSuddenStart(int32_t player = -1) const;
  double getVisibility(double yPos, int32_t player, objects::Note* note) const;
  double getGlow(double visible) const;
  double getAlpha(double visible) const;

 private:
  struct Lane {
    SubSlot noteAlpha, alpha, dark;
  };
  // What a note's look reads of the values, the same for all of a player's
  // notes until a value changes, with the two settings it was worked out at.
  struct Look {
    int32_t height = 0, fadeDist = 0;
    bool beforeOnly = false, glow = false;
    double hidden = 0, hiddenStart = 0, hiddenEnd = 0;
    double sudden = 0, suddenStart = 0, suddenEnd = 0;
    double stealth = 0, blink = 0, vanish = 0;
    // (1 − alpha) · (1 − noteAlpha) with each lane's own, by lane.
    std::vector<double> noteFade;
  };
  const Look& lookFor(int32_t player) const;
  // A note's transparency and glow from its field's look.
  void show(const Look& look, objects::Note& note) const;
  double visibility(double yPos, const Look& look) const;
  double laneValue(SubSlot Lane::*term, int32_t data, int32_t player) const;
  double fade(SubSlot Lane::*term, const SubSlot& field, int32_t data,
              int32_t player) const;

  SubSlot noteAlpha_, alpha_, hidden_, hiddenOffset_, sudden_, suddenOffset_, blink_,
      randomVanish_, dark_, pastReceptors_, noGlow_;
  std::vector<Lane> lanes_;
  mutable Kept<Look> look_;
};

}  // namespace tempra::modchart::modifiers
