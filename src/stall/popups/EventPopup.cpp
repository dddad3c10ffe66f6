/*
 * Runs the life of a popup: hidden on Awake, held at a gate by Show, filled by the subclass once
 * it opens, then faded out and destroyed. The flag that the subclass returns from Flag() is raised
 * while the popup shows, and every popup's gate reads those flags, which is what keeps them one at
 * a time.
 */
#include "stall/popups/EventPopup.h"

#include "data/Utility.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"
#include "stall/GameManager.h"
#include "stall/popups/Popup.h"
#include "widgets/CanvasFader.h"

EventPopup::EventPopup() {
  BindMethod("Show", [this] { Show(); });
  BindMethod("Remove", [this] { Remove(); });
}

engine::ui::Button* EventPopup::closeButton() const {
  return _closeButtonObj ? _closeButtonObj->GetComponent<engine::ui::Button>() : nullptr;
}

void EventPopup::Awake() {
  if (auto* b = closeButton())
    b->onClick.AddListener([self = engine::Ref<EventPopup>(this)] {
      if (auto* p = self.get()) p->OnTouchedClose();
    });
  // Stays inactive until the gate opens; WelcomeBack::Open reads that state as still waiting.
  object().SetActive(false);
}

void EventPopup::SetText(engine::Object* o, const std::string& text) {
  if (auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr) t->text = text;
}

void EventPopup::Show() {
  // One raised flag holds the popup back, even that of its own kind. Where quiet is needed, a
  // GuchiDuration of exactly 1 still waits.
  const bool gate = !GameManager::IsNewGuchiEvent && !GameManager::IsNewGuestEvent &&
                    !GameManager::IsNewFoodEvent && !GameManager::IsLevelupEvent &&
                    !GameManager::IsWelcomeBackEvent && !GameManager::IsExitEvent &&
                    (!NeedsQuiet() || GameManager::GuchiDuration > 1) &&
                    (!WaitsForOthers() || GameManager::WaitingPopupCount == 0);
  if (!gate) {
    Invoke("Show", 0.2f);
    return;
  }
  Flag() = true;
  shown_ = true;
  object().SetActive(true);
  CanvasFader::Begin(&object(), Fade::In, 0.5f, TimeScale::Follow);
  if (_popupTitleObj)
    if (auto* banner = _popupTitleObj->GetComponent<Popup>()) banner->StartAnim();
  Fill();
}

void EventPopup::Update() {
  auto* b = closeButton();
  if (b && b->interactable() && Vesk::Utility::IsDownBackKey()) OnTouchedClose();
}

void EventPopup::OnPointerClick(const engine::PointerEvent&) {
  auto* b = closeButton();
  if (shown_ && b && b->interactable()) OnTouchedClose();
}

void EventPopup::OnTouchedClose() {
  auto* b = closeButton();
  if (b) {
    if (!b->interactable()) return;
    // Disabled first, so a second close by touch or back key returns above and WaitingPopupCount
    // drops only once for this popup. Without a button, shown_ does the same job.
    b->SetInteractable(false);
  } else if (!shown_) {
    return;
  }
  shown_ = false;
  // Lowered before the fade-out rather than after it, so the next popup's retry can succeed while
  // this one is still fading.
  Flag() = false;
  CanvasFader::Begin(&object(), Fade::Out, 0.5f, TimeScale::Follow,
                     [self = engine::Ref<EventPopup>(this)] {
                       if (auto* p = self.get()) p->Remove();
                     });
  if (Counted()) GameManager::WaitingPopupCount -= 1;
  SoundManager::Instance()->PlaySE(SoundManager::SE::Back);
}

void EventPopup::Remove() {
  object().SetActive(false);
  engine::Destroy(&object());
}
