#pragma once
// Decides, each time its scene starts, whether to ask for a store review:
// once a fifth of all grumbles are caught (or the game is finished), on the
// first such start and then every fifth, until the player reviews or
// declines for good.

#include "engine/Component.h"
#include "engine/Scene.h"

namespace Vesk::SaveData {
class SaveManager;
}
namespace Vesk::Json {
class JsonManager;
}

class ReviewManager : public engine::Component {
 public:
  engine::Template _reviewPrefb;

  // Counts this start and tells whether the prompt opens (the count is
  // changed in the save state, not written).
  static bool CountStart(Vesk::SaveData::SaveManager& save, const Vesk::Json::JsonManager& master);

 protected:
  void Start() override;
};
