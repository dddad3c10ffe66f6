#pragma once
// The screen's side of the tab protocol, on the root of every screen
// canvas. Two hot, synchronous streams: the active stream publishes false
// when the screen goes inactive (its closing animation ended, or the
// component is disabled or destroyed); the fade-out stream publishes true
// when the screen starts to fade out.

#include "engine/Component.h"
#include "engine/Subject.h"

class TabCanvasChild : public engine::Component {
 public:
  engine::Subject<bool>& OnActiveChanged() { return _isActiveSubject; }
  engine::Subject<bool>& OnFadeoutChanged() { return _isFadeoutSubject; }

  void OnFadeout() { _isFadeoutSubject.OnNext(true); }
  void NotifyInactive() { _isActiveSubject.OnNext(false); }

 protected:
  void OnDisable() override { NotifyInactive(); }

 private:
  engine::Subject<bool> _isActiveSubject;
  engine::Subject<bool> _isFadeoutSubject;
};
