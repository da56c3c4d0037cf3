#pragma once
// Turns depth into screen position and size: a sprite below depth 0 moves
// toward the screen centre and shrinks, one between 0 and 1 grows and
// moves outward. It runs after every other modifier.
//
// It multiplies the scale the sprite holds. Where nothing else rewrites
// that scale each frame, it first divides out the factor it applied last
// time, as long as the sprite still holds the scale it wrote, so a sprite at
// a fixed depth keeps a fixed size. Depth 0 (z at 1 or more) keeps position
// and scale.

#include <string>
#include <vector>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class PerspectiveModifier : public NoteModifier {
  RUNTIME_OBJECT(PerspectiveModifier)
 public:
  uint8_t hooks() const override { return hooksOf<PerspectiveModifier>(); }
  bool placesInBatch() const override { return isExactly<PerspectiveModifier>(); }
  void placeEach(const Batch& batch) override;
  void updateEach(const Batch& batch) override;
  PerspectiveModifier();
  ~PerspectiveModifier() override;
  void construct(ModManager* modMgr = nullptr, Modifier* parent = nullptr);

  bool shouldExecute(int32_t, double) const override { return true; }
  int32_t getOrder() const override { return 1100; }
  const std::string& getName() const override;
  void updateReceptor(double beat, objects::StrumNote* receptor, ::math::Vector3* pos, int32_t player) override;
  void updateNote(double beat, objects::Note* note, ::math::Vector3* pos, int32_t player) override;
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;

  double FastTan(double rad) const;
  // The projection, into a vector of the modifier's own (valid until the
  // next call); its z is the depth divisor.
  ::math::Vector3* project(double curZ, const ::math::Vector3& pos);
  // The same for scripts, as a new vector.
  runtime::Ref<::math::Vector3> getVector(double curZ, ::math::Vector3* pos);

  double fov = 0;
  int32_t near = 0;
  int32_t far = 2;

 private:
  struct Applied {
    runtime::WeakRef<flixel::FlxSprite> sprite;
    // The sprite's own weak block, which `sprite` keeps: the entry is that
    // sprite's while the sprite at its address has the same block, told
    // without reading the block.
    const runtime::WeakBlock* block = nullptr;
    double factor = 1;
    double scaleX = 0, scaleY = 0;
  };
  // The entries by sprite address, open addressed: asked for every sprite
  // of every frame, so a look-up is a multiply and a probe or two.
  class Table {
   public:
    Applied* find(const flixel::FlxSprite* key);
    void insert(const flixel::FlxSprite* key, Applied value);
    void erase(const flixel::FlxSprite* key);
    // Drops the entries of sprites that are gone.
    void sweep();
    size_t size() const { return size_; }
    // Starts the read of where the key's entry would be.
    void prefetch(const flixel::FlxSprite* key) const {
      if (!slots_.empty()) __builtin_prefetch(&slots_[home(key)]);
    }

   private:
    struct Slot {
      const flixel::FlxSprite* key = nullptr;
      bool removed = false;
      Applied value;
    };
    size_t home(const flixel::FlxSprite* key) const;
    void grow(size_t capacity);
    std::vector<Slot> slots_;
    size_t size_ = 0, removed_ = 0;
  };
  void resize(flixel::FlxSprite& sprite, double depth);
  // What the projection of every sprite shares: the half view tangent, the
  // screen centre and the planes' terms (none when they coincide).
  struct View {
    double tangent, cx, cy;
    bool planes;
    double sum, range, fixed;
  };
  View view();
  // `project` through `view` into `out`, which may be `pos`.
  static void projectInto(const View& view, double curZ, const ::math::Vector3& pos, ::math::Vector3& out);

  runtime::Ref<::math::Vector3> out_;
  Table applied_;
  // The tangent of half the field of view, the same for every note while
  // the field of view is: worked out when it changes.
  struct Lens {
    bool known = false;
    uint64_t fov = 0;
    double tangent = 0;
  };
  double halfViewTangent();
  Lens lens_;
  size_t sweepAt_ = 64;
};

}  // namespace tempra::modchart::modifiers
