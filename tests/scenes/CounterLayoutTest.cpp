// The counter's top bar as it is built: digits inside the money plate's
// dark field, the gauge's fill inside its track, and both clear of the
// noren's mark and of the balloons' layer.

#include <gtest/gtest.h>

#include <filesystem>

#include "MainSceneTest.h"
#include "engine/Engine.h"
#include "engine/ui/Slider.h"
#include "scenes/GameScenes.h"
#include "widgets/DigitsContainerController.h"

namespace {

namespace fs = std::filesystem;

struct Box {
  float x0, y0, x1, y1;  // layout units, y up
  bool Inside(const Box& o) const {
    return x0 >= o.x0 - 0.5f && x1 <= o.x1 + 0.5f && y0 >= o.y0 - 0.5f && y1 <= o.y1 + 0.5f;
  }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

Box WorldBox(engine::Object* o) {
  const auto& t = o->transform();
  const auto m = t.LocalToWorld();
  const auto a = m.Apply({t.Left(), t.Bottom()});
  const auto b = m.Apply({t.Left() + t.size.x, t.Bottom() + t.size.y});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A region of a picture drawn over the object's rectangle, from the
// picture's own pixel coordinates (y down) and native size.
Box PictureRegion(engine::Object* o, float w, float h, float x0, float y0, float x1, float y1) {
  const Box b = WorldBox(o);
  const float kx = (b.x1 - b.x0) / w, ky = (b.y1 - b.y0) / h;
  return {b.x0 + x0 * kx, b.y1 - y1 * ky, b.x0 + x1 * kx, b.y1 - y0 * ky};
}

class CounterLayout : public MainSceneTest {
 protected:
  engine::Object* Find(const char* name) {
    engine::Object* o = eng->Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
};

TEST_F(CounterLayout, TopBarFitsItsPicturesAndStaysClearOfTheCrestAndTheBalloons) {
  engine::Object* plate = Find("MoneyPlate");
  engine::Object* money = Find("MoneyText");
  engine::Object* gauge = Find("PotGauge");
  engine::Object* balloons = Find("BalloonLayer");
  ASSERT_TRUE(plate && money && gauge && balloons);

  // Seven digits, the most the stall's money shows in play.
  auto* digits = money->GetComponent<Vesk::DigitsContainerController>();
  ASSERT_NE(digits, nullptr);
  digits->SetNumber(9876543);
  eng->Frame(1.0f / 45);
  const Box field = PictureRegion(plate, 320, 80, 74, 12, 306, 62);
  ASSERT_EQ(money->childCount(), 7u);
  for (size_t i = 0; i < money->childCount(); ++i)
    EXPECT_TRUE(WorldBox(money->child(i)).Inside(field))
        << "digit " << i << " " << WorldBox(money->child(i)) << " outside " << field;

  auto* slider = gauge->GetComponent<engine::ui::Slider>();
  ASSERT_NE(slider, nullptr);
  const Box track = PictureRegion(gauge, 340, 56, 56, 13, 328, 37);
  for (float v : {0.05f, 0.5f, 1.0f}) {
    slider->SetValue(v);
    const Box fill = WorldBox(slider->fillRect.get());
    EXPECT_TRUE(fill.Inside(track)) << v << ": fill " << fill << " outside " << track;
  }

  // The noren's mark in bg/stall_night sits at the top centre.
  const Box crest = {-55, 343, 55, 453};
  const Box layer = WorldBox(balloons);
  for (engine::Object* o : {plate, gauge}) {
    EXPECT_FALSE(WorldBox(o).Overlaps(crest)) << o->name() << " " << WorldBox(o);
    EXPECT_GE(WorldBox(o).y0, layer.y1) << o->name() << ": balloons would drift over it";
  }
}

}  // namespace
