// Engine objects take their blocks from slabs, one size to a slab: blocks
// made one after another lie side by side, a freed block is reused first,
// every object goes back to the slab of its own size, and a block freed on
// another thread is safe to reuse there. Each case that reads addresses
// runs on a thread of its own, whose slabs start empty.
#include "runtime/Slab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "runtime/Object.h"

namespace runtime {
namespace {

void onFreshThread(const std::function<void()>& body) {
  std::thread thread(body);
  thread.join();
}

std::uintptr_t at(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

class SlabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!slab::enabled()) GTEST_SKIP() << "every block comes from the heap under the address sanitizer";
  }
};

TEST_F(SlabTest, BlocksMadeOneAfterAnotherLieSideBySide) {
  struct Case {
    std::size_t size, align, block;
  } cases[] = {
      {24, 16, 32}, {48, 16, 48}, {56, 16, 64}, {1000, 16, 1008},
      {192, 64, 192}, {700, 64, 704}, {4096, 64, 4096},
  };
  for (const Case& c : cases) {
    onFreshThread([&] {
      std::vector<void*> blocks;
      for (int i = 0; i < 4; ++i) blocks.push_back(slab::allocate(c.size, c.align));
      for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(at(blocks[i]) % c.align, 0u) << c.size;
        if (i > 0) {
          EXPECT_EQ(at(blocks[i]) - at(blocks[i - 1]), c.block) << c.size;
        }
      }
      for (void* p : blocks) slab::release(p, c.size, c.align);
    });
  }
}

TEST_F(SlabTest, AFreedBlockIsReusedFirstAndOnlyForItsOwnSize) {
  onFreshThread([] {
    void* a = slab::allocate(40, 16);
    void* b = slab::allocate(40, 16);
    slab::release(a, 40, 16);
    void* other = slab::allocate(72, 16);
    EXPECT_NE(other, a);
    EXPECT_EQ(slab::allocate(48, 16), a) << "40 and 48 bytes share a size";
    slab::release(b, 40, 16);
    slab::release(a, 48, 16);
    EXPECT_EQ(slab::allocate(33, 16), a);
    EXPECT_EQ(slab::allocate(48, 16), b);
    for (void* p : {a, b}) slab::release(p, 48, 16);
    slab::release(other, 72, 16);
  });
}

TEST_F(SlabTest, ABlockFreedOnAnotherThreadIsReusedThere) {
  void* block = nullptr;
  onFreshThread([&] { block = slab::allocate(88, 16); });
  onFreshThread([&] {
    slab::release(block, 88, 16);
    void* again = slab::allocate(88, 16);
    EXPECT_EQ(again, block);
    *static_cast<char*>(again) = 1;  // still writable: slabs outlive their threads
    slab::release(again, 88, 16);
  });
}

// Aligned to a cache line, and one subclass larger: each must go back to
// the slab of its own size, which only the sized delete can tell.
class alignas(64) Shape : public Object {
 public:
  RUNTIME_SLAB_ALLOCATION
  double side = 0;
};

class LargeShape : public Shape {
 public:
  char extra[300] = {};
};

class SmallThing : public Object {
 public:
  RUNTIME_SLAB_ALLOCATION
  int32_t value = 0;
};

TEST_F(SlabTest, EveryObjectGoesBackToTheSlabOfItsOwnSize) {
  onFreshThread([] {
    Ref<Shape> shape = make<Shape>();
    Ref<Shape> large = make<LargeShape>();
    Ref<SmallThing> small = make<SmallThing>();
    EXPECT_EQ(at(shape.get()) % 64, 0u);
    EXPECT_EQ(at(large.get()) % 64, 0u);
    const void* shapeAt = shape.get();
    const void* largeAt = large.get();
    const void* smallAt = small.get();
    shape.reset();
    large.reset();
    small.reset();
    EXPECT_EQ(static_cast<const void*>(make<LargeShape>().get()), largeAt);
    EXPECT_EQ(static_cast<const void*>(make<Shape>().get()), shapeAt);
    EXPECT_EQ(static_cast<const void*>(make<SmallThing>().get()), smallAt);
  });
}

// Blocks the slabs cannot serve come from the heap, aligned as asked; only
// slab blocks are counted as slab allocations.
TEST(SlabHeapTest, LargeAndOverAlignedBlocksComeFromTheHeap) {
  const long before = slab::allocations();
  void* large = slab::allocate(5000, 16);
  void* wide = slab::allocate(256, 256);
  EXPECT_EQ(at(wide) % 256, 0u);
  static_cast<char*>(large)[4999] = 1;
  static_cast<char*>(wide)[255] = 1;
  slab::release(large, 5000, 16);
  slab::release(wide, 256, 256);
  EXPECT_EQ(slab::allocations(), before);
  void* small = slab::allocate(16, 16);
  EXPECT_EQ(slab::allocations(), before + (slab::enabled() ? 1 : 0));
  slab::release(small, 16, 16);
}

}  // namespace
}  // namespace runtime
