// The software canvas repaints only what changed since the frame before. Over
// a played minute on a full counter (guests, balloons, steam, catches, bills,
// a screen opened and closed), every frame must be pixel for pixel the one a
// whole redraw gives, and most frames must repaint far less than the whole.

#include "StallSim.h"
#include "engine/render/Renderer.h"

namespace stalltest {
namespace {

using engine::render::Renderer;
using PartialRedrawTest = StallTest;

TEST_F(PartialRedrawTest, AMinuteOnTheCounterDrawsAsWholeFramesDo) {
  NewGame(7);
  SeatThreeRegulars(300, false);
  auto partial = Renderer::Offscreen(640, 1136, Renderer::Backend::kSoftware);
  auto whole = Renderer::Offscreen(640, 1136, Renderer::Backend::kSoftware);
  ASSERT_TRUE(partial && whole);

  int frame = 0, compared = 0, still = 0;
  double repainted = 0;
  const double full = 640.0 * 1136.0;
  sim.afterFrame = [&] {
    partial->Draw(sim.engine());
    const auto drawn = partial->lastFrame().repaintedPixels;
    ASSERT_GE(drawn, 0);
    repainted += static_cast<double>(drawn);
    if (drawn == 0) ++still;
    // A whole redraw every few frames: the partial canvas must agree with it
    // whatever it accumulated in between.
    if (++frame % 7 != 0) return;
    whole->Invalidate();
    whole->Draw(sim.engine());
    ++compared;
    ASSERT_TRUE(partial->ReadPixels().pixels == whole->ReadPixels().pixels)
        << "frame " << frame << " differs from a whole redraw";
  };
  for (int second = 0; second < 60; ++second) {
    sim.RunFor(1);
    if (HasFatalFailure()) return;
    if (second == 3) {
      sim.Open("guest");
      sim.Close();
    }
    if (second > 5 && second % 5 == 2) sim.Catch(std::nullopt);
    if (second % 10 == 7) sim.Pay(std::nullopt);
    if (second % 3 == 0) sim.ClosePopup();
  }
  sim.afterFrame = nullptr;
  EXPECT_GT(compared, 300);
  // The partial path did the work: on average well under half the frame.
  EXPECT_LT(repainted / frame, full / 2) << still << " still frames of " << frame;
}

}  // namespace
}  // namespace stalltest
