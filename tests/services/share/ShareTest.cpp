// The share dialog drawn by the software renderer, with the desktop's
// picture folder in a temporary directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "data/master/JsonManager.h"
#include "data/master/MasterData.h"
#include "engine/Log.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Button.h"
#include "platform/plugin/PluginNames.h"
#include "platform/plugin/PluginRegistry.h"
#include "platform/sound/SoundManager.h"
#include "scenes/ShareDialog.h"
#include "services/share/ScreenshotManager.h"
#include "services/share/ShareToast.h"
#include "services/share/ShareTrigger.h"
#include "services/share/SnsButtonManager.h"
#include "services/share/SnsModalController.h"
#include "services/share/SnsSenderImpl/Android.h"
#include "services/share/SnsSenderImpl/Dummy.h"
#include "services/share/TextureScale.h"
#include "services/share/desktop/DesktopShare.h"
#include "services/share/desktop/PictureFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Vesk::SnsModal;
using engine::render::RgbImage;

// Opened as binary, because it compares picture files byte for byte.
std::string ReadAll(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A folder that does not exist gives an empty list and no exception, thanks to the error code. The
// result is sorted because a directory is listed in no fixed order.
std::vector<fs::path> Files(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

class ShareTest : public rendertest::RenderFixture {
 protected:
  // The cache and picture folders are redirected into the test's own directory, so that no test
  // writes into the real ones of whoever runs it.
  void SetUp() override {
    RenderFixture::SetUp();
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    ::setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
    std::ifstream in(std::string(YATAI_TEST_ASSET_DIR) + "/data.json");
    // The parsed data is handed over before the JsonManager component is added. It is shared by
    // the whole process, which is why TearDown clears it with a null pointer.
    Vesk::Json::JsonManager::Preload(
        std::make_shared<const Vesk::Json::MasterData>(Vesk::Json::MasterData::Parse(
            std::string{std::istreambuf_iterator<char>(in), {}}, "data.json")));
    engine::Object* sys = Root("System");
    sys->AddComponent<Vesk::Json::JsonManager>();
    sys->AddComponent<SoundManager>();
    // The counter: two colours, so a picture of it is not uniform.
    Rect("Counter", {0, 0}, {640, 1136}, {0.8f, 0.2f, 0.1f, 1});
    Rect("Lantern", {0, 300}, {200, 200}, {0.95f, 0.85f, 0.3f, 1});
    Root("TopCanvas");
    share = Root("ShareButton")->AddComponent<ShareTrigger>();
    share->_snsCanvasTemplate = app::SnsCanvasTemplate();
  }
  void TearDown() override {
    RenderFixture::TearDown();
    Vesk::Json::JsonManager::Preload(nullptr);
    ::unsetenv("XDG_CACHE_HOME");
    ::unsetenv("XDG_PICTURES_DIR");
  }
  // Opens the dialog and runs the frame that captures the screen.
  engine::Object* Open() {
    share->OnClickShare();
    Frames(1);
    auto* c = eng->FindFirst<SnsModalController>();
    // Null when no dialog has opened, so a test can assert on it before using the dialog.
    return c ? &c->object() : nullptr;
  }
  fs::path Pictures() { return dir / "pictures" / "Yatai"; }

  ShareTrigger* share = nullptr;
  std::vector<std::string> reports;
  // Saved messages go into reports, where a test can count them. The callback holds this fixture's
  // pointer, so a config must not outlive the test. The clipboard and the file viewer are left for
  // a test to fill in.
  Desktop::DesktopShareConfig Config() {
    Desktop::DesktopShareConfig c;
    c.report = [this](const std::string& t) { reports.push_back(t); };
    return c;
  }
};

TEST_F(ShareTest, TheCaptureIsTheScreenWithoutTheDialogAndTheDialogShowsAfterwards) {
  // Drawn before the dialog opens, as the picture to compare with. It is copied because the later
  // Draw fills frame anew.
  Draw();
  const RgbImage counter = frame;
  engine::Object* dialog = Open();
  ASSERT_TRUE(dialog);
  const auto* shots = dialog->GetComponent<ScreenshotManager>();
  EXPECT_EQ(shots->_shot.width, counter.width);
  // Compared with == inside EXPECT_TRUE, so that a failure does not print every byte of two
  // pictures.
  EXPECT_TRUE(shots->_shot.pixels == counter.pixels) << "the dialog is not in the picture";

  // Written to the cache as PNG, the same picture.
  ASSERT_FALSE(shots->_shotPath.empty());
  EXPECT_EQ(fs::path(shots->_shotPath).parent_path(), dir / "cache" / "yatai");
  EXPECT_EQ(fs::path(shots->_shotPath).extension(), ".png");
  const auto written = engine::render::LoadRgb(shots->_shotPath);
  ASSERT_TRUE(written);
  // PNG loses nothing, so the decoded file must match exactly and not just closely.
  EXPECT_TRUE(written->pixels == counter.pixels);

  // The next frame shows the dialog over the counter, its share button usable.
  Draw();
  // 204, 51, 26 is the counter's own colour: 0.8, 0.2 and 0.1 times 255, rounded. The point lies
  // on the counter and away from the lantern, so another colour there means that the dialog covers
  // it.
  EXPECT_NE(PixelAt({0, -500}), (std::array<int, 3>{204, 51, 26}));
  auto* buttons = dialog->GetComponent<SnsButtonManager>();
  EXPECT_TRUE(buttons->_shareButton->IsInteractable());
  auto* ctl = dialog->GetComponent<SnsModalController>();
  EXPECT_EQ(ctl->_shotImage->transform().size.y, 600);
  // The height is fixed at 600 and the width follows the shape of the screen: 600 * 640 / 1136 is
  // about 338.
  EXPECT_NEAR(ctl->_shotImage->transform().size.x, 600.0f * 640 / 1136, 0.5f);
  EXPECT_FALSE(ctl->_shotImage->sprite.empty());
  // Its frame's picture keeps its own proportions.
  const engine::Object* f = dialog->Find("Frame");
  const engine::Vec2 native = f->GetComponent<engine::ui::Image>()->sprite.nativeSize;
  ASSERT_GT(native.y, 0);
  EXPECT_NEAR(f->transform().size.x / f->transform().size.y, native.x / native.y, 0.01f);
}

TEST_F(ShareTest, SavingCopiesOnceUnderANewNameAndNeverOverAnotherPicture) {
  // Registers the desktop's picture class for the length of this test; the save button reaches it
  // through the plugin registry.
  Vesk::Plugin::ScopedPluginClass pictures(Desktop::PersistentPictureClass(Config()));
  engine::Object* dialog = Open();
  auto* ctl = dialog->GetComponent<SnsModalController>();
  ctl->OnClickSave();
  ctl->OnClickSave();
  ASSERT_EQ(Files(Pictures()).size(), 1u) << "a second touch does nothing";
  const fs::path firstFile = Files(Pictures())[0];
  EXPECT_EQ(ReadAll(firstFile), ReadAll(ctl->_shotPath));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].starts_with("Saved to " + Pictures().string()));

  // A second dialog in the same second: a second name, the first file kept.
  ctl->OnClickClose();
  Frames(1);
  const std::string first = ReadAll(firstFile);
  std::ofstream(dir / "other.png") << "another picture";
  // The copies are made by direct calls, without a dialog, so they follow the first save closely
  // enough to want the same name. Three files at the end are the saved one and these two.
  const auto second = Desktop::CopyAsNewPicture(dir / "other.png", Pictures());
  const auto third = Desktop::CopyAsNewPicture(dir / "other.png", Pictures());
  EXPECT_NE(second, firstFile);
  EXPECT_NE(third, second);
  EXPECT_EQ(Files(Pictures()).size(), 3u);
  EXPECT_EQ(ReadAll(firstFile), first);
}

TEST_F(ShareTest, SharingPutsMessageAndLinkOnTheClipboardAndShowsThePicture) {
  // The callbacks below refer to these two variables, which are declared before sender and so
  // outlive it.
  std::string clipboard;
  std::vector<fs::path> shown;
  auto config = Config();
  config.setClipboard = [&](const std::string& t) {
    clipboard = t;
    return true;
  };
  config.showFile = [&](const fs::path& f) { shown.push_back(f); };
  Vesk::Plugin::ScopedPluginClass sender(Desktop::AbstractSenderClass(config));
  engine::Object* dialog = Open();
  Frames(1);  // shown
  auto* buttons = dialog->GetComponent<SnsButtonManager>();
  buttons->OnClickShareButton();
  const auto& json = *Vesk::Json::JsonManager::Instance();
  EXPECT_EQ(clipboard, json.System().at("SNS_MESSAGE") + "\n" + json.Ids().at("STORE_URL_ANDROID"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].parent_path(), Pictures());
  EXPECT_TRUE(buttons->_shareButton->IsInteractable()) << "usable again after each share";
  buttons->OnClickShareButton();
  // Unlike the save button, which works once per dialog, each share makes a new copy of the
  // picture.
  EXPECT_EQ(Files(Pictures()).size(), 2u);
}

// The toast that says where the picture went is drawn over the dialog, stays
// when the dialog closes, and comes also when no file manager answers.
TEST_F(ShareTest, TheToastIsSeenOverTheDialogAndAfterIt) {
  auto config = Config();
  config.report = &ShareToast::Show;
  // Showing the file fails on purpose: the toast must come all the same, and the exception must
  // not leave the click.
  config.showFile = [](const fs::path&) { throw std::runtime_error("no file manager"); };
  Vesk::Plugin::ScopedPluginClass sender(Desktop::AbstractSenderClass(config));
  Vesk::Plugin::ScopedPluginClass pictures(Desktop::PersistentPictureClass(config));
  // The first round saves and the second shares. The two ways use different plugin classes, so
  // both are registered above.
  for (const bool share : {false, true}) {
    SCOPED_TRACE(share);
    engine::Object* dialog = Open();
    Frames(1);
    if (share)
      dialog->GetComponent<SnsButtonManager>()->OnClickShareButton();
    else
      dialog->GetComponent<SnsModalController>()->OnClickSave();
    Draw();
    auto* toast = eng->FindFirst<ShareToast>();
    ASSERT_NE(toast, nullptr);
    // The toast's dark plate, not the dialog's light frame.
    const auto px = PixelAt({0, -141});  // above its text, inside its plate
    // The three channels together stay under 180, an average of 60 out of 255, which a light frame
    // would far exceed.
    EXPECT_LT(px[0] + px[1] + px[2], 3 * 60) << px[0] << "," << px[1] << "," << px[2];
    dialog->GetComponent<SnsModalController>()->OnClickClose();
    Frames(10);  // a second
    EXPECT_NE(eng->FindFirst<ShareToast>(), nullptr) << "it outlives the dialog";
    // With ten frames to the second this makes four seconds since the close. The toast has to be
    // gone by then, also so that the next round does not find the old one.
    Frames(30);
    EXPECT_EQ(eng->FindFirst<ShareToast>(), nullptr) << "and fades away";
  }
}

TEST_F(ShareTest, ClosingTheDialogLeavesNothingInTheCache) {
  Vesk::Plugin::ScopedPluginClass pictures(Desktop::PersistentPictureClass(Config()));
  // Several rounds in one game show that nothing piles up from one dialog to the next. Only the
  // first of them saves, which is why one picture is expected at the end.
  for (int i = 0; i < 8; ++i) {
    engine::Object* dialog = Open();
    ASSERT_TRUE(dialog);
    Frames(1);
    auto* ctl = dialog->GetComponent<SnsModalController>();
    EXPECT_EQ(Files(dir / "cache" / "yatai").size(), 2u) << "the capture and its preview";
    if (i == 0) ctl->OnClickSave();
    ctl->OnClickClose();
    Frames(1);
    // The clean-up must be done one frame after the close, whether or not the picture was saved.
    EXPECT_TRUE(Files(dir / "cache" / "yatai").empty()) << "dialog " << i;
  }
  EXPECT_EQ(Files(Pictures()).size(), 1u) << "the saved copy stays";
}

TEST_F(ShareTest, ARelativePictureFolderIsIgnored) {
  const char* home = std::getenv("HOME");
  // Copied into a string, because the pointer from getenv may no longer be good once setenv has
  // changed the variable.
  const std::string oldHome = home ? home : "";
  ::setenv("HOME", (dir / "home").c_str(), 1);
  ::setenv("XDG_PICTURES_DIR", "pictures", 1);
  // Asked for once, with HOME put back before the checks, so that a failure cannot leave the
  // changed value to other tests.
  const fs::path folder = Desktop::PictureFolder();
  if (home)
    ::setenv("HOME", oldHome.c_str(), 1);
  else
    ::unsetenv("HOME");
  EXPECT_TRUE(folder.is_absolute()) << folder;
  EXPECT_NE(folder, fs::path("pictures") / "Yatai");
}

TEST_F(ShareTest, TheBackKeyClosesTheDialog) {
  engine::Object* dialog = Open();
  Frames(1);
  eng->input().PressBackKey();
  Frames(2);
  EXPECT_EQ(eng->FindFirst<SnsModalController>(), nullptr);
  (void)dialog;
}

TEST(ShareSender, AndroidPassesMessageUrlAndPathInThatOrderAndDummyLogsThem) {
  namespace N = Vesk::Plugin::Names;
  std::vector<std::string> got;
  Vesk::Plugin::PluginClass cls;
  cls.name = N::kAbstractSender;
  cls.methods.push_back({N::kExecShareWithImage,
                         {Vesk::Plugin::PluginType::kString, Vesk::Plugin::PluginType::kString,
                          Vesk::Plugin::PluginType::kString},
                         [&](Vesk::Plugin::PluginInstance&, const Vesk::Plugin::PluginArgs& a) {
                           for (size_t i = 0; i < 3; ++i)
                             got.push_back(Vesk::Plugin::StringArg(a, i));
                         }});
  Vesk::Plugin::ScopedPluginClass scoped(std::move(cls));
  SnsSenderImpl::Android android;
  SnsSenderImpl::Dummy dummy;
  // The setters are called in another order than the one expected in the call, so the sender has
  // to place each value by its meaning: message, link, then path.
  for (ISnsSender* s : {static_cast<ISnsSender*>(&android), static_cast<ISnsSender*>(&dummy)}) {
    s->SetImagePath("/p.png");
    s->SetUrl("https://u");
    s->SetMessage("m");
  }
  android.PostSNS();
  EXPECT_EQ(got, (std::vector<std::string>{"m", "https://u", "/p.png"}));
  // Capturing starts after the Android post, so the text found below comes from the dummy alone.
  engine::LogCapture log;
  dummy.PostSNS();
  EXPECT_TRUE(
      log.Contains("SnsSender Invoked:\n  Message: m\n  ImagePath: /p.png\n  Url: https://u"));
}

TEST(TextureScale, SamplesBilinearlyAtTheScaledPositions) {
  // Repeats each value in all three channels, and values() reads back the first of every three, so
  // a pixel can be written as one number.
  auto gray = [](int w, int h, std::vector<int> v) {
    RgbImage img{w, h, {}};
    for (int x : v)
      for (int c = 0; c < 3; ++c) img.pixels.push_back(static_cast<std::uint8_t>(x));
    return img;
  };
  auto values = [](const RgbImage& img) {
    std::vector<int> v;
    for (size_t i = 0; i < img.pixels.size(); i += 3) v.push_back(img.pixels[i]);
    return v;
  };
  RgbImage row = gray(3, 1, {0, 100, 200});
  // The step is (3 - 1) / 2 = 1, so the last source pixel, 200, is never sampled.
  TextureScale::Scale(row, 2, 1);  // rx = 1: samples at 0 and 1
  EXPECT_EQ(values(row), (std::vector<int>{0, 100}));

  RgbImage square = gray(2, 2, {0, 100, 100, 200});
  // The step is (2 - 1) / 4. The last pixel is sampled at 0.75, 0.75: the upper row gives 75, the
  // lower 175, and three quarters of the way between them is 150. The corner's full 200 is not
  // reached.
  TextureScale::Scale(square, 4, 4);  // rx = ry = 1/4
  EXPECT_EQ(square.width, 4);
  EXPECT_EQ(square.height, 4);
  EXPECT_EQ(values(square), (std::vector<int>{0, 25, 50, 75, 25, 50, 75, 100, 50, 75, 100, 125, 75,
                                              100, 125, 150}));
}

TEST(ShareDesktop, FileUrisEscapeWhatAPathMayHold) {
  // The space becomes %20, # becomes %23 and % becomes %25, while the slashes stay. A bare # would
  // end the path and start a fragment, and a bare % would be read as the start of an escape.
  EXPECT_EQ(Desktop::FileUri("/home/a b/#1%.png"), "file:///home/a%20b/%231%25.png");
}

}  // namespace
