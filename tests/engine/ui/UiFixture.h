/*
 * Gives the UI tests a router on a running engine and a component that records what the router
 * sends. Press, MoveTo and Release all go through Pointer, so one call is one raw event and one
 * frame, and its effects can be checked as soon as it returns. PointerLog writes to a list that
 * the test owns.
 */
#pragma once
// A headless engine with the event router, and helpers that build widgets
// and drive a pointer through whole frames.

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/Image.h"

namespace uitest {

class UiFixture : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The router is built on *eng, which the base SetUp has to make first; TearDown goes the other
    // way round.
    router = std::make_unique<engine::ui::EventRouter>(*eng);
  }
  void TearDown() override {
    router.reset();
    EngineFixture::TearDown();
  }

  // An object with a flat image (a touch target) at pos, under parent or at the root.
  engine::Object* Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                      engine::Object* parent = nullptr) {
    engine::Object* o = parent ? parent->CreateChild(name) : Root(name);
    o->transform().localPosition = {pos.x, pos.y, 0};
    o->transform().size = size;
    o->AddComponent<engine::ui::Image>();
    return o;
  }

  void Pointer(engine::RawPointer::Kind kind, engine::Vec2 at, int id = 0) {
    eng->input().QueuePointer({kind, id, at});
    // Without the frame the event would stay queued. Time moves on 1/45 s per event, which matters
    // to whatever depends on speed, such as a glide.
    eng->Frame(1.0f / 45);
  }
  void Press(engine::Vec2 at, int id = 0) { Pointer(engine::RawPointer::Kind::kDown, at, id); }
  void MoveTo(engine::Vec2 at, int id = 0) { Pointer(engine::RawPointer::Kind::kMove, at, id); }
  void Release(engine::Vec2 at, int id = 0) { Pointer(engine::RawPointer::Kind::kUp, at, id); }
  // Press and release take a frame each at the same point, so no movement comes between them.
  void Tap(engine::Vec2 at) {
    Press(at);
    Release(at);
  }

  std::unique_ptr<engine::ui::EventRouter> router;
};

// Logs every pointer event it takes as "<tag>.<Event>".
class PointerLog : public engine::Component {
 public:
  PointerLog(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent&) override { Add("Down"); }
  void OnPointerUp(const engine::PointerEvent&) override { Add("Up"); }
  void OnPointerClick(const engine::PointerEvent&) override { Add("Click"); }
  void OnPointerEnter(const engine::PointerEvent&) override { Add("Enter"); }
  void OnPointerExit(const engine::PointerEvent&) override { Add("Exit"); }
  void OnBeginDrag(const engine::PointerEvent&) override { Add("BeginDrag"); }
  void OnDrag(const engine::PointerEvent&) override { Add("Drag"); }
  void OnEndDrag(const engine::PointerEvent& e) override {
    // Kept for tests that check the movement carried by the end of a drag; a later drag overwrites
    // it.
    lastEndDelta = e.delta;
    Add("EndDrag");
  }
  engine::Vec2 lastEndDelta;

 private:
  void Add(const char* what) { log_->push_back(tag_ + "." + what); }
  // Not owned: the list must outlive the component's last event.
  std::vector<std::string>* log_;
  std::string tag_;
};

}  // namespace uitest
