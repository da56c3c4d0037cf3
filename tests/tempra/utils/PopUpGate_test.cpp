#include "tempra/utils/PopUpGate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tempra::utils::PopUpGate;

struct Raise {
  int screen;
  std::string title, message;
  bool boxed;
};

// One run's pop-ups in order, each with whether it gets a box.
TEST(PopUpGate, ATextBoxesOnceARunAndAScreenBoxesAFewAtMost) {
  int screens[3];
  const std::vector<Raise> run = {
      {0, "Error on lua script!", "cannot open a.lua", true},
      {0, "Error on lua script!", "cannot open a.lua", false},  // the same text again
      {0, "Shader Crash!", "cannot open a.lua", true},          // another title
      {0, "Error on lua script!a", "cannot open a.lua", true},  // no running together
      {0, "Error on lua script!", "cannot open b.lua", false},  // the screen has had its three
      {1, "Error on lua script!", "cannot open b.lua", true},   // a new screen counts anew
      {1, "Error on lua script!", "cannot open a.lua", false},  // but the run remembers
      {2, "Error on lua script!", "cannot open a.lua", false},
      {2, "Error on lua script!", "cannot open c.lua", true},
  };
  PopUpGate gate;
  for (size_t i = 0; i < run.size(); ++i)
    EXPECT_EQ(gate.admit(&screens[run[i].screen], run[i].title, run[i].message), run[i].boxed) << "pop-up " << i;
}

TEST(PopUpGate, AFailingLoopBoxesAtMostAScreensWorth) {
  PopUpGate gate;
  int screen = 0, boxes = 0;
  for (int i = 0; i < 10000; ++i) boxes += gate.admit(&screen, "Error on lua script!", "cannot open " + std::to_string(i));
  EXPECT_EQ(boxes, PopUpGate::kPerScreen);
}

}  // namespace
