// The game finds its assets in a build tree, in an installed prefix wherever
// it is moved, or where YATAI_ASSETS says; and says where it looked when not.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/AssetRoot.h"

namespace {

namespace fs = std::filesystem;
using app::AssetSearch;

class AssetRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp = fs::temp_directory_path() / ("yatai-assetroot-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    MakeRoot(tmp / "src/assets");
    fs::create_directories(tmp / "build/src/app");
  }
  void TearDown() override { fs::remove_all(tmp); }
  static void MakeRoot(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "data.json") << "{}";
  }
  AssetSearch Search(const fs::path& exe) const {
    return {.override = std::nullopt,
            .executable = exe,
            .installRelative = "../share/yatai",
            .buildDir = tmp / "build",
            .sourceAssets = tmp / "src/assets"};
  }
  fs::path tmp;
};

TEST_F(AssetRootTest, FindsTheAssetsOfEachLayout) {
  // Developing: the executable in the build tree uses the source tree's assets.
  EXPECT_EQ(app::FindAssetRoot(Search(tmp / "build/src/app/yatai")), tmp / "src/assets");

  // Installed: bin/yatai finds share/yatai, also after the prefix has moved.
  MakeRoot(tmp / "prefix/share/yatai");
  EXPECT_EQ(app::FindAssetRoot(Search(tmp / "prefix/bin/yatai")), tmp / "prefix/share/yatai");
  fs::rename(tmp / "prefix", tmp / "moved");
  EXPECT_EQ(app::FindAssetRoot(Search(tmp / "moved/bin/yatai")), tmp / "moved/share/yatai");

  // An installed copy never falls back on a source tree.
  fs::remove_all(tmp / "moved/share");
  EXPECT_THROW(app::FindAssetRoot(Search(tmp / "moved/bin/yatai")), app::AssetsNotFound);

  // The override wins over a build tree.
  MakeRoot(tmp / "mine");
  auto s = Search(tmp / "build/src/app/yatai");
  s.override = (tmp / "mine").string();
  EXPECT_EQ(app::FindAssetRoot(s), tmp / "mine");
}

TEST_F(AssetRootTest, TheErrorNamesEveryPlaceLookedAt) {
  fs::remove(tmp / "src/assets/data.json");
  try {
    app::FindAssetRoot(Search(tmp / "build/src/app/yatai"));
    FAIL() << "found assets in an empty tree";
  } catch (const app::AssetsNotFound& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find((tmp / "build/src/share/yatai").string()), std::string::npos) << what;
    EXPECT_NE(what.find((tmp / "src/assets").string()), std::string::npos) << what;
    EXPECT_NE(what.find("YATAI_ASSETS"), std::string::npos) << what;
  }

  // A wrong override is reported as such, not silently replaced.
  auto s = Search(tmp / "build/src/app/yatai");
  MakeRoot(tmp / "src/assets");
  s.override = (tmp / "nowhere").string();
  try {
    app::FindAssetRoot(s);
    FAIL() << "an override that holds nothing was ignored";
  } catch (const app::AssetsNotFound& e) {
    EXPECT_NE(std::string(e.what()).find((tmp / "nowhere").string() + " (YATAI_ASSETS)"),
              std::string::npos)
        << e.what();
  }
}

// This very test runs from the build tree, so the real search lands on the source assets.
TEST(AssetRoot, ThisBuildFindsItsSourceAssets) {
  ::unsetenv("YATAI_ASSETS");
  const auto s = AssetSearch::ForThisProgram();
  ASSERT_FALSE(s.executable.empty());
  EXPECT_EQ(fs::canonical(app::FindAssetRoot(s)), fs::canonical(YATAI_TEST_ASSET_DIR));
}

}  // namespace
