// The widget gallery as the executable draws it offscreen, compared with the
// committed reference picture. YATAI_UPDATE_REFERENCE=1 writes a new reference.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ScreenCapture.h"

// POSIX leaves this declaration to the program. Passing it on gives the child this process's
// environment, including the removal of YATAI_FONT below.
extern char** environ;

namespace fs = std::filesystem;
using engine::render::LoadRgb;
using engine::render::RgbImage;

namespace {

// Returns the exit code, or -1 if the program could not start or was ended by a signal. The
// strings are taken by value because the spawn call wants mutable pointers, which must stay valid
// until it returns.
int RunProgram(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GalleryScreenshot, MatchesTheReferenceWithinTolerance) {
  const fs::path work = fs::path(YATAI_TEST_BINARY_DIR) / "gallery-screenshot";
  // Clears earlier output, so an old picture cannot pass for a new one.
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path shot = work / "widget_gallery.png";
  const fs::path reference = fs::path(YATAI_RENDER_REFERENCE_DIR) / "widget_gallery.png";
  unsetenv("YATAI_FONT");  // the default font, as the reference was drawn with

  ASSERT_EQ(RunProgram({std::string(YATAI_TEST_BINARY_DIR) + "/src/app/yatai", "--offscreen",
                        "--frames", "3", "--scene", "WidgetGallery", "--screenshot", shot.string(),
                        "--data-dir", (work / "data").string(), "--seed", "1"}),
            0);
  const auto actual = LoadRgb(shot);
  ASSERT_TRUE(actual);
  EXPECT_EQ(actual->width, 640);
  EXPECT_EQ(actual->height, 1136);

  if (const char* update = std::getenv("YATAI_UPDATE_REFERENCE"); update && *update == '1') {
    fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference written: " << reference;
  }
  const auto expected = LoadRgb(reference);
  ASSERT_TRUE(expected) << "no reference picture at " << reference;
  // The loop below indexes both pictures with one index, so unequal sizes must stop the test here.
  ASSERT_EQ(actual->width, expected->width);
  ASSERT_EQ(actual->height, expected->height);

  // Small differences (a font hinted one way or another) are fine; a moved,
  // missing or recoloured widget is not.
  size_t differing = 0;
  double total = 0;
  // Three bytes a pixel. Channel differences of 10, 50 and 0 count as one differing pixel, as 50
  // is over 40, and add 60 to the total.
  for (size_t i = 0; i < actual->pixels.size(); i += 3) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int d = std::abs(actual->pixels[i + c] - expected->pixels[i + c]);
      worst = std::max(worst, d);
      total += d;
    }
    if (worst > 40) ++differing;
  }
  const size_t pixels = actual->pixels.size() / 3;
  const double meanDiff = total / static_cast<double>(actual->pixels.size());
  // Of 640 x 1136 = 727040 pixels at most 363 may differ clearly. The mean catches a faint change
  // spread over the whole picture.
  EXPECT_LE(differing, pixels / 2000) << "see " << shot;
  EXPECT_LE(meanDiff, 0.3) << "see " << shot;
}

}  // namespace
