/*
 * Drives coroutines from frame to frame: Start runs one to its first wait and stores it if
 * unfinished, then Tick and TickEndOfFrame resume those whose wait is met. An ended entry stays in
 * place with a null handle until Sweep, so indices hold during a pass.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
  Entry e{nextId_++, routine.Release(), &owner, {owner.life(), frame_}};
  if (!e.handle) return 0;
  const RoutineId id = e.id;
  Resume(e);
  // A routine that ended in its first step is not stored; its id is still returned and matches no
  // entry.
  if (e.handle) entries_.push_back(std::move(e));
  return id;
}

void RoutineRunner::Resume(Entry& e) {
  e.handle.resume();
  // The promise outlives the body because final_suspend suspends, so the error must be read before
  // destroy below.
  if (e.handle.promise().error) {
    try {
      std::rethrow_exception(e.handle.promise().error);
    } catch (const std::exception& ex) {
      Log::Error("routine failed: {}", ex.what());
    } catch (...) {
      Log::Error("routine failed");
    }
  }
  if (e.handle.done()) {
    e.handle.destroy();
    e.handle = {};
  }
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id && e.handle) {
      // Only the handle is cleared: erasing here would shift entries under a running Tick.
      e.handle.destroy();
      e.handle = {};
    }
}

void RoutineRunner::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
}

void RoutineRunner::Tick(float scaledDt, float unscaledDt) {
  // Routines started during this pass wait for the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (!e.handle) continue;
    if (e.slot.OwnerGone()) {
      e.handle.destroy();
      e.handle = {};
      continue;
    }
    if (e.slot.Waits(frame_)) continue;  // its wait begins with the next frame
    RoutineWait& w = e.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::kNextFrame:
        ready = true;
        break;
      case RoutineWait::Kind::kSeconds:
        // A 0.5 s wait with 0.2 s frames leaves 0.3, 0.1, then -0.1, and resumes on the third; the
        // excess is not carried over.
        w.remaining -= w.unscaled ? unscaledDt : scaledDt;
        ready = w.remaining <= 0;
        break;
      case RoutineWait::Kind::kUntil:
        ready = !w.condition || w.condition();
        break;
      case RoutineWait::Kind::kEndOfFrame:
        break;
    }
    if (ready) {
      Entry copy = e;  // Resume may start routines and grow the vector
      Resume(copy);
      // Indexed afresh, as e may dangle once the vector has grown.
      entries_[i].handle = copy.handle;
    }
  }
  Sweep();
}

void RoutineRunner::TickEndOfFrame() {
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (!e.handle || e.handle.promise().wait.kind != RoutineWait::Kind::kEndOfFrame) continue;
    // The next Tick destroys it. Waits is not asked here, so a routine started this frame can also
    // resume at its end.
    if (e.slot.OwnerGone()) continue;
    Entry copy = e;
    Resume(copy);
    entries_[i].handle = copy.handle;
  }
  Sweep();
}

void RoutineRunner::Sweep() {
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine
