/*
 * Closes a screen in two steps: Begin starts the exit and reports when the title bar has slid out,
 * and Complete then destroys the screen and shows an ad.
 */
#include "screens/navigation/ScreenClose.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "screens/navigation/TabCanvasChild.h"
#include "services/ads/GoogleAdsMob.h"
#include "widgets/TitlebarSlider.h"

ScreenClose ScreenClose::Hiding(TabCanvasChild* child, Vesk::TitlebarSlider* slider,
                                engine::Object* content) {
  return {.child = child, .slider = slider, .hideContent = [content] {
            if (content) content->SetActive(false);
          }};
}

// Without a slider the callback runs at once, before Begin returns.
void ScreenClose::Begin(std::function<void()> onSlidOut) const {
  if (child) child->OnFadeout();
  if (hideContent) hideContent();
  if (!slider) {
    if (onSlidOut) onSlidOut();
    return;
  }
  // Registered before the slide starts, so its end cannot be missed.
  slider->OnSlideOut.AddListener(std::move(onSlidOut));
  slider->SlideOut();
}

void ScreenClose::Complete(engine::Component& screen) const {
  if (child) child->NotifyInactive();
  if (beforeDestroy) beforeDestroy();
  engine::Destroy(&screen.object());
  if (auto* ads = GoogleAdsMob::Instance()) {
    if (ad == Ad::Banner)
      ads->ShowBanner();
    else
      ads->ShowInterstitial();
  }
}
