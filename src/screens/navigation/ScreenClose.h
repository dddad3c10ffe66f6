#pragma once
// The close every tab screen shares: the backdrop fades at once, the
// screen's content hides and its title bar slides out; when the slide ends
// the backdrop goes, the screen is destroyed and the ad controller takes its
// next step. A screen gives only its own steps; the Back sound is its own too
// (a purchase closes without it).

#include <functional>

#include "engine/Handle.h"

namespace engine {
class Component;
class Object;
}  // namespace engine
class TabCanvasChild;
namespace Vesk {
class TitlebarSlider;
}

struct ScreenClose {
  enum class Ad { Interstitial, Banner };

  TabCanvasChild* child = nullptr;
  Vesk::TitlebarSlider* slider = nullptr;         // none: the close completes at once
  std::function<void()> hideContent = nullptr;    // the screen's content out of sight
  std::function<void()> beforeDestroy = nullptr;  // once the backdrop has gone (the diary's badge)
  Ad ad = Ad::Interstitial;                       // what the ad controller does last

  // The close of a screen whose content is one object (may be null), made inactive.
  static ScreenClose Hiding(TabCanvasChild* child, Vesk::TitlebarSlider* slider,
                            engine::Object* content);

  // Fades the backdrop, hides the content and slides the title bar out;
  // onSlidOut runs when it has (the screen's OnCompleteHandler, which calls Complete).
  void Begin(std::function<void()> onSlidOut) const;
  // Begin with the screen's OnCompleteHandler, if the screen is still there then.
  template <class Screen>
  void BeginFor(Screen& screen) const {
    Begin([self = engine::Ref<Screen>(&screen)] {
      if (auto* s = self.get()) s->OnCompleteHandler();
    });
  }
  // The backdrop inactive, the screen destroyed, the ad controller's next step.
  void Complete(engine::Component& screen) const;
};
