// Balloons drift slowly enough to read and to touch.

#include <cmath>
#include <map>

#include "StallSim.h"

namespace stalltest {
namespace {

using BalloonMotionTest = StallTest;

// Every balloon let out over a minute of play, sampled ten times a second:
// none travels more than a third of its own width in any one second.
TEST_F(BalloonMotionTest, NoBalloonCrossesMoreThanAThirdOfItsWidthInASecond) {
  NewGame();
  SeatThreeRegulars(300);
  std::map<const Balloon*, std::vector<engine::Vec3>> tracks;
  for (int i = 0; i < 600; ++i) {
    sim.RunFor(0.1);
    for (Balloon* b : sim.balloons())
      if (!b->caught()) tracks[b].push_back(b->transform().localPosition);
  }
  ASSERT_GE(tracks.size(), 3u);
  float fastest = 0;
  for (const auto& [b, t] : tracks)
    for (size_t i = 0; i + 10 < t.size(); ++i)
      fastest = std::max(fastest, std::hypot(t[i + 10].x - t[i].x, t[i + 10].y - t[i].y));
  EXPECT_GT(fastest, 5.0f) << "they still drift";
  EXPECT_LT(fastest, 224.0f / 3) << "units in one second";
}

}  // namespace
}  // namespace stalltest
