/*
 * At scene start CountStart checks the opt-out, the progress and the countdown in turn, and the
 * prompt is added if all pass.
 */
#include "screens/review/ReviewManager.h"

#include "data/GameDef.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"

bool ReviewManager::CountStart(Vesk::SaveData::SaveManager& save,
                               const Vesk::Json::JsonManager& master) {
  if (!save.IsReview) return false;
  size_t caught = 0, total = 0;
  for (const auto& [id, progress] : save.Guchies) caught += progress.size();
  for (const auto& [id, guchies] : master.Guchies()) total += guchies.size();
  // An empty master gives 0 instead of dividing by zero. 40 caught of 200 is 0.2, which passes.
  const float share = total ? static_cast<float>(caught) / static_cast<float>(total) : 0.0f;
  if (!save.IsGameClear && share < 0.2f) return false;
  // Starts turned away above don't use up the count. A count of 1 drops to 0 and opens the prompt.
  if (--save.ReviewCount > 0) return false;
  save.ReviewCount = GameDef::REVEW_COUNT_MAX;
  return true;
}

void ReviewManager::Start() {
  auto* save = Vesk::SaveData::SaveManager::Instance();
  auto* master = Vesk::Json::JsonManager::Instance();
  if (!save || !master || !CountStart(*save, *master) || !_reviewPrefb) return;
  // At the root of this scene, over everything in it.
  if (engine::Scene* scene = object().scene()) scene->Add(_reviewPrefb());
}
