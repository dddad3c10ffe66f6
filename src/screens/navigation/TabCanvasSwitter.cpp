/*
 * Opens a tab's screen and ties the shared backdrop to it. OnLoadTemplate shows the backdrop,
 * instantiates the screen in the layer and subscribes to the streams of its TabCanvasChild: a
 * fade-out makes the backdrop transparent, and going inactive switches it off.
 */
#include "screens/navigation/TabCanvasSwitter.h"

#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/sound/SoundManager.h"
#include "screens/navigation/TabCanvasChild.h"

namespace {
void SetOpacity(engine::Object* o, float alpha) {
  if (!o) return;
  if (auto* g = o->GetComponent<engine::ui::CanvasGroup>()) g->alpha = alpha;
}
}  // namespace

void TabCanvasSwitter::Start() {
  if (_tabCanvasObj) _backgroundCanvas = _tabCanvasObj->Find("BackgroundCanvas");
}

engine::Object* TabCanvasSwitter::OnLoadTemplate() {
  if (!_tabCanvasObj || !_canvasTemplate) return nullptr;
  SoundManager::Instance()->PlaySE(SoundManager::SE::Select);
  // A click before the first frame finds the backdrop itself.
  if (!_backgroundCanvas) _backgroundCanvas = _tabCanvasObj->Find("BackgroundCanvas");
  if (engine::Object* bg = _backgroundCanvas.get()) {
    bg->SetActive(true);
    // An earlier screen's fade-out leaves the alpha at 0, so activating the backdrop alone would
    // not make it visible.
    SetOpacity(bg, 1);
  }
  engine::Object* screen = engine::Instantiate(_canvasTemplate, _tabCanvasObj);
  auto* child = screen ? screen->GetComponent<TabCanvasChild>() : nullptr;
  // A screen without TabCanvasChild still opens, but nothing here will then hide the backdrop.
  if (!child) return screen;
  engine::Ref<engine::Object> layer(_tabCanvasObj);
  // The streams die with the screen: nothing to unsubscribe.
  child->OnActiveChanged().Subscribe([layer](bool active) {
    if (active || !layer) return;
    if (engine::Object* bg = layer->Find("BackgroundCanvas")) bg->SetActive(false);
  });
  engine::Ref<engine::Object> bg = _backgroundCanvas;
  child->OnFadeoutChanged().Subscribe([bg](bool fading) {
    if (fading) SetOpacity(bg.get(), 0);
  });
  return screen;
}
