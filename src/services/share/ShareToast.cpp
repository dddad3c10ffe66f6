/*
 * Builds a toast out of plain UI objects and lets it remove itself. Show creates the canvas,
 * background and label, then adds the component whose Start schedules the fade; the end of the
 * fade destroys the whole object. Nothing is kept between calls, so each Show makes a separate
 * toast.
 */
#include "services/share/ShareToast.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/CanvasFader.h"
#include "widgets/TextBoxes.h"

void ShareToast::Show(const std::string& text) {
  engine::Engine* eng = engine::Engine::CurrentOrNull();
  engine::Scene* scene = eng ? eng->activeScene() : nullptr;
  if (!scene) {
    engine::Log::Debug("toast: {}", text);
    return;
  }
  // A root of its own above everything, the share dialog too: it says what
  // a button of that dialog did, and stays when the dialog closes.
  engine::Object* o = scene->CreateRoot("Toast");
  o->transform().localPosition = {0, -200, 0};
  o->transform().size = {600, text_boxes::kToast.size.y + 8};
  o->AddComponent<engine::ui::Canvas>()->sortingOrder = kSortingOrder;
  // Neither the group nor its graphics take clicks, so buttons beneath the toast stay usable.
  o->AddComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false;
  auto* bg = o->AddComponent<engine::ui::Image>();
  bg->color = {0.1f, 0.08f, 0.1f, 0.85f};
  bg->raycastTarget = false;
  engine::Object* label = o->CreateChild("Text");
  label->transform().size = text_boxes::kToast.size;
  auto* t = label->AddComponent<engine::ui::Text>();
  t->text = text;
  t->fontSize = text_boxes::kToast.maxSize;
  t->color = {1, 0.95f, 0.84f, 1};
  t->raycastTarget = false;
  o->AddComponent<ShareToast>();
}

void ShareToast::Start() {
  // The callbacks run later and hold a Ref, which they check in case the toast has gone with its
  // scene.
  engine::Ref<ShareToast> self(this);
  BindMethod("Fadeout", [self] {
    if (auto* s = self.get())
      CanvasFader::Begin(&s->object(), Fade::Out, 0.4f, TimeScale::Follow, [self] {
        if (auto* x = self.get()) engine::Destroy(&x->object());
      });
  });
  // The toast stands for 2.5 seconds and fades for 0.4, about 2.9 in all.
  Invoke("Fadeout", kSeconds);
}
