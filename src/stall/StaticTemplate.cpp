/*
 * Instantiates the template only while no SaveManager exists, then destroys its own object either
 * way.
 */
#include "stall/StaticTemplate.h"

#include "data/save/SaveManager.h"
#include "engine/Engine.h"

void StaticTemplate::Awake() {
  auto& eng = engine::engine();
  if (!Vesk::SaveData::SaveManager::IsInstance() && _template) eng.Instantiate(_template);
  eng.Destroy(&object());
}
