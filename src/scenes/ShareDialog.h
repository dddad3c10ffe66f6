#pragma once
// The share button on the counter and the share dialog it opens.

#include "engine/Component.h"
#include "engine/FrameHookHandle.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Scene.h"

class GameManager;
class StoreNotice;

namespace app {

// The dialog: the captured picture, its label, save, share and close.
engine::Template SnsCanvasTemplate();

// The share button belongs to the counter: it is drawn and takes touches
// only while nothing covers the counter (a screen in the screens' layer, a
// popup, the quit dialog, the share dialog, the damaged-store notice, an ad
// or an ending).
class ShareButtonGuard : public engine::Component {
 public:
  engine::Object* _tabCanvasLayer = nullptr;
  engine::Object* _popupLayer = nullptr;

  // Whether something covers the counter now.
  bool CounterCovered() const;
  // Shows or hides the button as CounterCovered says (also after each
  // frame's updates).
  void Refresh();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // After the frame's updates, so a screen closed in this frame frees the
  // button in the same frame's picture.
  engine::FrameHookHandle _late;
  mutable engine::Ref<GameManager> _gameManager;
  mutable engine::Ref<StoreNotice> _notice;
};

// The share button, under the money on parent; hidden while the counter
// under tabs and popups is covered.
void AddShareButton(engine::Object* parent, engine::Object* tabs, engine::Object* popups);

}  // namespace app
