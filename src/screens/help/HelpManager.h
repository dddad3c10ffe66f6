#pragma once
// On the help pages' root: when the pages go away on a new game, the
// game's first-launch set-up runs (the pot filled with foods 1, 2 and 3).
// Help opened later changes nothing.

#include "engine/Component.h"

class HelpManager : public engine::Component {
 public:
  // Done at once, as paging to the end does: the set-up now, then the pages go.
  void Close();

 protected:
  void OnDestroy() override { CompleteFirstLaunch(); }

 private:
  static void CompleteFirstLaunch();
};
