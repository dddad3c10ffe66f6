/*
 * Runs the share dialog from hidden to closed. Awake hides it, OnScreenshotTaken fades it in and
 * keeps the pixels, and OnScreenshotSaved turns them into a preview file for the image. Two files
 * are in play: the full-size capture, which saving uses, and the smaller preview, which this class
 * deletes.
 */
#include "services/share/SnsModalController.h"

#include <cmath>
#include <filesystem>

#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/plugin/PluginNames.h"
#include "platform/plugin/PluginObject.h"
#include "platform/sound/SoundManager.h"
#include "services/share/TextureScale.h"
#include "widgets/CanvasFader.h"

namespace Vesk::SnsModal {

void SnsModalController::Awake() {
  _backKey.emplace();
  // Invisible, so that the capture at the end of this frame does not show it.
  if (auto* g = object().GetComponent<engine::ui::CanvasGroup>()) g->alpha = 0;
  if (_shotText) {
    const auto* text = Json::JsonManager::Instance()->System().Find("SNS_INDEX_TEXT");
    _shotText->text = text ? *text : "";
  }
}

void SnsModalController::Update() {
  if (_backKey && _backKey->IsDown()) OnClickClose();
}

void SnsModalController::OnDisable() {
  _backKey.reset();
}

void SnsModalController::OnDestroy() {
  if (_previewPath.empty()) return;
  std::error_code ec;
  std::filesystem::remove(_previewPath, ec);
}

void SnsModalController::OnScreenshotTaken(engine::render::RgbImage& tex) {
  engine::Ref<SnsModalController> self(this);
  // A fade of zero length, run even when the capture is empty. The buttons respond only once its
  // callback has set interactable.
  CanvasFader::Begin(&object(), Fade::In, 0, TimeScale::Ignore, [self] {
    if (auto* c = self.get())
      if (auto* g = c->object().GetComponent<engine::ui::CanvasGroup>()) g->interactable = true;
  });
  // A copy, so that resizing it later leaves the manager's picture at full size for writing.
  _shotTex = tex;
}

void SnsModalController::OnScreenshotSaved(const std::string& path) {
  _shotPath = path;
  SetScreenshot(_shotTex);
}

void SnsModalController::SetScreenshot(engine::render::RgbImage& tex) {
  if (!_shotImage || tex.empty()) return;
  auto& rect = _shotImage->transform().size;
  const float h = rect.y;
  // The height stays and the width follows the aspect ratio: a 1080x1920 capture in an image 480
  // high becomes 270 wide.
  const float w = static_cast<float>(tex.width) * (h / static_cast<float>(tex.height));
  rect = {w, h};
  // Pixel counts are rounded up, so a width of 270.4 gives 271 pixels while the image keeps 270.4.
  TextureScale::Scale(tex, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
  // Pictures are drawn from files: the resized one goes beside the capture.
  const std::string preview = _shotPath + ".preview.png";
  // Noted before writing, so OnDestroy also removes a file that was only partly written.
  _previewPath = preview;
  if (!engine::render::SavePng(tex, preview)) {
    engine::Log::Error("share: cannot write the preview {}", preview);
    return;
  }
  engine::Sprite s;
  s.path = "sns/screenshot";
  s.file = std::filesystem::path(preview);
  s.nativeSize = {w, h};
  _shotImage->sprite = s;
}

void SnsModalController::OnClickSave() {
  if (_isShotSaved) return;
  // Set before the plugin is called, so a failed save also uses up the dialog's one try.
  _isShotSaved = true;
  namespace N = Plugin::Names;
  Plugin::PluginObject picture(N::kPersistentPicture);
  // Without a source there is nothing to copy, so a failed first call ends the save.
  if (!picture.Call(N::kSetSource, {_shotPath})) return;
  (void)picture.Call(N::kCopyFileIntoPictureDirectory);
}

void SnsModalController::OnClickClose() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Back);
  engine::Destroy(&object());
}

}  // namespace Vesk::SnsModal
