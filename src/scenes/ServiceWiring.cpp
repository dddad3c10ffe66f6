/*
 * Checks that the services a scene needs exist, and keeps the scene from starting if one does not.
 * AddServiceWiring puts the check on a root of its own, whose Awake probes the engine for each
 * listed type, logs the gaps and turns the other roots off. That root must wake after the services
 * exist and before the roots it guards.
 */
#include "scenes/ServiceWiring.h"

#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sound/SoundManager.h"

namespace app {
namespace {

template <class T>
bool Wired(const engine::Engine& eng) {
  return eng.FindFirst<T>() != nullptr;
}

}  // namespace

const std::vector<RequiredService>& GameSceneServices() {
  static const std::vector<RequiredService> list = {
      {"master data", "JsonManager", Wired<Vesk::Json::JsonManager>},
      {"save state", "SaveManager", Wired<Vesk::SaveData::SaveManager>},
      {"sound", "SoundManager", Wired<SoundManager>},
  };
  return list;
}

std::vector<std::string> MissingServices(const engine::Engine& eng,
                                         const std::vector<RequiredService>& list) {
  std::vector<std::string> out;
  for (const RequiredService& s : list)
    if (!s.wired(eng)) out.push_back(std::string("the ") + s.what + " service (" + s.type + ")");
  return out;
}

void ServiceWiring::Awake() {
  auto& eng = engine::engine();
  engine::Scene* scene = object().scene();
  const std::vector<std::string> missing =
      services ? MissingServices(eng, *services) : std::vector<std::string>{};
  eng.Destroy(&object());
  if (missing.empty() || !scene) return;
  for (const std::string& m : missing)
    engine::Log::Error("the scene \"{}\" needs {}, which is not wired", scene->name(), m);
  engine::Log::Error("the scene \"{}\" is not built: a service it needs is missing", scene->name());
  // Its later roots have not woken yet: inactive, they never do.
  for (const auto& root : scene->roots())
    if (root.get() != &object()) root->SetActive(false);
}

void AddServiceWiring(engine::Scene& scene, const std::vector<RequiredService>& services) {
  // Only the address is kept, so the list must outlive the component; the static one from
  // GameSceneServices does.
  scene.CreateRoot("ServiceWiring")->AddComponent<ServiceWiring>()->services = &services;
}

}  // namespace app
