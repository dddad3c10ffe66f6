#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 400 x 300 view over a 1000 x 900 content whose pivot is its top-left corner.
class ScrollRectTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    view = Box("view", {0, 0}, {400, 300});
    scroll = view->AddComponent<ScrollRect>();
    content = view->CreateChild("content");
    content->transform().size = {1000, 900};
    content->transform().pivot = {0, 1};
    content->transform().localPosition = {-200, 150, 0};  // top-left corners together
    scroll->content = content;
  }
  Vec2 ContentAt() const {
    return {content->transform().localPosition.x, content->transform().localPosition.y};
  }
  Object* view = nullptr;
  Object* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromLeftBottomToRightTop) {
  // At the top-left: horizontal 0, vertical 1.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
  const struct {
    Vec2 normalized;
    Vec2 contentAt;  // where the content's top-left corner goes
  } cases[] = {
      {{0, 1}, {-200, 150}},
      {{1, 1}, {-200 - 600, 150}},   // its right edge on the view's right edge
      {{0, 0}, {-200, 150 + 600}},   // its bottom on the view's bottom
      {{0.5f, 0.25f}, {-500, 600}},  // hidden 600 both ways
  };
  for (const auto& c : cases) {
    scroll->SetNormalizedPosition(c.normalized);
    EXPECT_NEAR(ContentAt().x, c.contentAt.x, 0.01f);
    EXPECT_NEAR(ContentAt().y, c.contentAt.y, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().x, c.normalized.x, 1e-4);
    EXPECT_NEAR(scroll->normalizedPosition().y, c.normalized.y, 1e-4);
  }
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewReadsAsOneEnd) {
  content->transform().size = {300, 100};
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
  content->transform().localPosition.x = -250;  // hangs out past the left edge
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, GlidesAfterADragUntilStopped) {
  scroll->vertical = false;
  scroll->SetHorizontalNormalizedPosition(0.5f);
  Frames(1);
  Press({0, 0});
  for (int i = 1; i <= 6; ++i) MoveTo({-15.0f * i, 0});
  Release({-90, 0});
  const float released = ContentAt().x;
  EXPECT_LT(scroll->velocity.x, -100);  // it moved left quickly
  Frames(5, 1.0f / 45);
  const float gliding = ContentAt().x;
  EXPECT_LT(gliding, released - 5);
  EXPECT_FLOAT_EQ(ContentAt().y, 150);  // vertical off: y never moves
  scroll->StopMovement();
  Frames(3, 1.0f / 45);
  EXPECT_FLOAT_EQ(ContentAt().x, gliding);
}

TEST_F(ScrollRectTest, ElasticSpringsBackAndClampedNeverPasses) {
  scroll->vertical = false;
  scroll->inertia = false;
  Frames(1);
  // Pull the left end 200 units to the right of the view's left edge.
  Press({-100, 0});
  MoveTo({0, 0});
  MoveTo({100, 0});
  const float stretched = ContentAt().x;
  EXPECT_GT(stretched, -200);        // beyond the end...
  EXPECT_LT(stretched, -200 + 200);  // ...but less than the pointer went
  Release({100, 0});
  Frames(45, 1.0f / 45);
  EXPECT_NEAR(ContentAt().x, -200, 0.5f);

  scroll->movementType = ScrollRect::MovementType::kClamped;
  Press({-100, 0});
  MoveTo({0, 0});
  MoveTo({100, 0});
  EXPECT_NEAR(ContentAt().x, -200, 0.01f);
  Release({100, 0});
}

TEST_F(ScrollRectTest, ReportsMovementAsNormalizedPosition) {
  std::vector<Vec2> seen;
  scroll->onValueChanged.AddListener([&](Vec2 p) { seen.push_back(p); });
  Frames(2);
  EXPECT_TRUE(seen.empty());
  scroll->SetHorizontalNormalizedPosition(1);
  Frames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].x, 1, 1e-4);
}

TEST_F(ScrollRectTest, APressStopsTheGlide) {
  scroll->SetHorizontalNormalizedPosition(0.5f);
  scroll->velocity = {-800, 0};
  Frames(1);
  EXPECT_NE(scroll->velocity.x, 0);
  Press({0, 0});
  EXPECT_EQ(scroll->velocity.x, 0);
  Release({0, 0});
}

}  // namespace
