#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "EngineFixture.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(Random, RangesHoldTheirBoundsAndReproduce) {
  Random r(7), same(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(0, 3);
    EXPECT_EQ(v, same.Range(0, 3));
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const int w = r.RangeInclusive(-2, 2);
    same.RangeInclusive(-2, 2);
    ASSERT_GE(w, -2);
    ASSERT_LE(w, 2);
    const float f = r.Range(1.5f, 2.5f);
    same.Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(r.Range(5, 5), 5);  // empty range: the lower bound
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(WallClock, TicksCountFromYearOneInLocalTime) {
  auto t = LocalDateTime::Parse("1970-01-01T00:00:00+09:00");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ToTicks(), 621355968000000000);  // local: the offset is not subtracted
  auto n = LocalDateTime::Parse("2027-01-01T20:00:00");
  ASSERT_TRUE(n);
  EXPECT_EQ(LocalDateTime::FromTicks(n->ToTicks()).ToString(), "2027-01-01T20:00:00+00:00");
  EXPECT_EQ(LocalDateTime::Parse("0001-01-01T00:00:00")->ToTicks(), 0);
  for (const char* bad :
       {"2027-02-30T00:00:00", "2027-13-01T00:00:00", "tomorrow", "2027-01-01T20:00:00+9"})
    EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;

  ManualWallClock clock(*n);
  const Ticks before = clock.NowTicks();
  clock.AdvanceSeconds(10800);
  EXPECT_EQ(clock.NowTicks() - before, 10800 * kTicksPerSecond);
  EXPECT_EQ(clock.Now().hour, 23);
}

TEST(WallClock, SystemClockCarriesTheLocalOffset) {
  const LocalDateTime now = SystemWallClock().Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.utcOffsetMinutes, -14 * 60);
  EXPECT_LE(now.utcOffsetMinutes, 14 * 60);
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("yatai-res-" + std::to_string(::getpid()));
    fs::create_directories(root / "Textures/chara");
    fs::create_directories(root / "locale/ja");
    std::ofstream(root / "data.json") << R"({"lang":"en"})";
    std::ofstream(root / "locale/ja/data.json") << R"({"lang":"ja"})";
    std::ofstream(root / "Textures/chara/ch1_01_01.svg")
        << R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="170" height="240.5" viewBox="0 0 170 240"></svg>)";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionOverlayFirst) {
  Resources en(root), ja(root, "ja");
  EXPECT_EQ(en.LoadText("data"), R"({"lang":"en"})");
  EXPECT_EQ(ja.LoadText("data"), R"({"lang":"ja"})");
  auto img = en.LoadImage("Textures/chara/ch1_01_01");
  ASSERT_TRUE(img);
  EXPECT_EQ(img->nativeSize, (Vec2{170, 240.5f}));
  EXPECT_FALSE(en.LoadImage("Textures/chara/ch1_10_012"));  // no asset: no picture
  EXPECT_FALSE(en.LoadText("../etc/passwd"));
  EXPECT_FALSE(en.LoadText("/etc/passwd"));
}

// An SVG's size is its root element's width and height attributes, in
// either quotes, with or without "px"; other attributes ending in "width"
// do not count.
TEST_F(ResourcesTest, SvgSizeComesFromTheRootElementsAttributes) {
  const struct {
    const char* svg;
    std::optional<Vec2> size;
  } cases[] = {
      {R"(<svg stroke-width="3" width='12px' height = "7.5">)", Vec2{12, 7.5f}},
      {"<svg\n\theight=\"4\" width=\"9\"><rect width=\"1\" height=\"1\"/></svg>", Vec2{9, 4}},
      {R"(<svg width="5"><rect height="1"/></svg>)", std::nullopt},
      {R"(<svg width="wide" height="3">)", std::nullopt},
      {R"(<svg width="." height="3">)", std::nullopt},
      {R"(<g width="1" height="1">)", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.svg);
    std::ofstream(root / "size.svg") << c.svg;
    EXPECT_EQ(Resources::ReadImageSize(root / "size.svg"), c.size);
  }
}

// A link may rename an asset inside the root, never reach a file outside it.
TEST_F(ResourcesTest, FollowsNoLinkOutOfTheRoot) {
  const fs::path outside = root.string() + "-outside";
  fs::create_directories(outside);
  std::ofstream(outside / "secret.json") << "{}";
  std::ofstream(outside / "secret.svg") << R"(<svg width="1" height="1"></svg>)";
  fs::create_symlink(outside / "secret.json", root / "leak.json");
  fs::create_symlink(outside / "secret.svg", root / "Textures/leak.svg");
  fs::create_directory_symlink(outside, root / "Textures/away");
  fs::create_symlink(root / "Textures/chara/ch1_01_01.svg", root / "Textures/alias.svg");
  fs::create_directory_symlink(root, outside / "via");

  Resources res(root), viaLink(outside / "via");
  EXPECT_FALSE(res.LoadText("leak"));
  EXPECT_FALSE(res.LoadImage("Textures/leak"));
  EXPECT_FALSE(res.LoadText("Textures/away/secret"));
  EXPECT_TRUE(res.LoadImage("Textures/alias"));
  // The root itself may be reached through a link.
  EXPECT_TRUE(viaLink.LoadImage("Textures/chara/ch1_01_01"));
  EXPECT_FALSE(viaLink.LoadText("leak"));
  fs::remove_all(outside);
}

// Folders are resolved once each, from the root down: a linked folder that
// stays inside the root, a "." step and an overlay folder that appears only
// under one spelling all reach the same files as before.
TEST_F(ResourcesTest, FoldersResolveLikeTheirRealPaths) {
  fs::create_directory_symlink(root / "Textures/chara", root / "Textures/people");
  fs::create_directories(root / "locale/ja/Textures/chara");
  std::ofstream(root / "locale/ja/Textures/chara/ch1_01_01.png") << "not a png";
  Resources en(root), ja(root, "ja");
  const struct {
    const Resources* res;
    const char* path;
    bool found;
  } cases[] = {
      {&en, "Textures/people/ch1_01_01", true},
      {&en, "Textures/./chara/ch1_01_01", true},
      {&en, "Textures/chara/./ch1_01_01", true},
      {&en, "Textures/nowhere/ch1_01_01", false},
      {&en, "Textures/chara/../chara/ch1_01_01", false},
      {&ja, "Textures/chara/ch1_01_01", true},  // the overlay's file, whatever it holds
      {&ja, "Textures/people/ch1_01_01", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.res->Find(c.path, {".svg", ".png"}).has_value(), c.found);
  }
  EXPECT_EQ(ja.Find("Textures/chara/ch1_01_01", {".svg", ".png"}),
            root / "locale/ja/Textures/chara/ch1_01_01.png");
  // A picture the overlay cannot size is no picture; the English one still is.
  EXPECT_FALSE(ja.LoadImage("Textures/chara/ch1_01_01"));
  EXPECT_EQ(en.LoadImage("Textures/people/ch1_01_01")->nativeSize, (Vec2{170, 240.5f}));
}

// A shelf handed from one user to the next keeps what was found, per root and
// locale; without one each Resources looks at the files itself.
TEST_F(ResourcesTest, SharedShelfKeepsPicturesPerRootAndLocale) {
  auto shelf = std::make_shared<ImageShelf>();
  const char* path = "Textures/chara/ch1_01_01";
  {
    Resources first(root, {}, shelf);
    ASSERT_TRUE(first.Image(path));
    EXPECT_FALSE(first.Image("Textures/chara/later"));
  }
  std::ofstream(root / "Textures/chara/later.svg") << R"(<svg width="2" height="3"></svg>)";
  fs::remove(root / "Textures/chara/ch1_01_01.svg");
  Resources next(root, {}, shelf), own(root), ja(root, "ja", shelf);
  const ImageInfo* kept = next.Image(path);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->nativeSize, (Vec2{170, 240.5f}));
  EXPECT_EQ(kept->shared.get(), kept->file);
  EXPECT_FALSE(next.Image("Textures/chara/later"));  // found missing before
  EXPECT_FALSE(own.Image(path));
  EXPECT_TRUE(own.Image("Textures/chara/later"));
  EXPECT_FALSE(ja.Image(path));  // another locale: looked up anew
}

TEST(Input, BackKeyLastsOneFrame) {
  Input in;
  in.PressBackKey();
  EXPECT_FALSE(in.BackKeyDown());
  in.BeginFrame();
  EXPECT_TRUE(in.BackKeyDown());
  EXPECT_TRUE(in.BackKeyDown());  // readable all frame; the once-a-frame rule is the game's
  in.BeginFrame();
  EXPECT_FALSE(in.BackKeyDown());
}

}  // namespace
