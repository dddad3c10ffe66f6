#include "screens/help/HelpManager.h"

#include "data/save/SaveManager.h"
#include "engine/Engine.h"

void HelpManager::CompleteFirstLaunch() {
  // Torn down with the app, the save state may already be gone.
  if (!Vesk::SaveData::SaveManager::IsInstance()) return;
  auto* save = Vesk::SaveData::SaveManager::Instance();
  if (!save->IsSaveInited) save->FirstLaunch();
}

void HelpManager::Close() {
  CompleteFirstLaunch();
  engine::Destroy(&object());
}
