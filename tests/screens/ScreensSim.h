#pragma once
// The screens driven like the stall: the simulator, with the screens' own
// objects at hand.

#include "StallSim.h"
#include "data/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/sound/SoundManager.h"

namespace screentest {

class ScreensTest : public stalltest::StallTest {
 protected:
  // A new game with its first help gone (its pages go at the end of a frame).
  void NewGame(std::uint64_t seed = 7) {
    StallTest::NewGame(seed);
    Frame();
  }
  engine::Object* TabLayer() { return sim.gameManager()->_tabCanvasLayerTransform; }
  engine::Object* Backdrop() { return TabLayer()->Find("BackgroundCanvas"); }
  float BackdropAlpha() { return Backdrop()->GetComponent<engine::ui::CanvasGroup>()->alpha; }
  engine::Object* Top() {
    auto open = sim.screens();
    if (open.empty()) throw std::logic_error("no screen is open");
    return open.back();
  }
  template <class T>
  T& TopComponent() {
    auto* c = Top()->GetComponent<T>();
    if (!c) throw std::logic_error("the top screen has no such component");
    return *c;
  }
  // A touch on a button of the top-most screen, by its path there.
  void Touch(const std::string& path) {
    engine::Object* o = Top()->Find(path);
    auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
    if (!b || !b->IsInteractable()) throw std::logic_error(path + " does not answer");
    b->OnPointerClick(engine::PointerEvent{});
  }
  SoundManager& sound() { return *SoundManager::Instance(); }
  bool Played(SoundManager::SE se) {
    auto& p = sound().playedSe;
    return std::find(p.begin(), p.end(), se) != p.end();
  }
  void Frame() { sim.Frames(1, stalltest::kFrame); }
};

}  // namespace screentest
