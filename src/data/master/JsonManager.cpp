#include "data/master/JsonManager.h"

#include "data/master/MasterDataCheck.h"

namespace Vesk::Json {
namespace {
std::shared_ptr<const MasterData>& Preloaded() {
  static std::shared_ptr<const MasterData> p;
  return p;
}
}  // namespace

void JsonManager::Preload(std::shared_ptr<const MasterData> data) {
  Preloaded() = std::move(data);
}

std::shared_ptr<const MasterData> JsonManager::LoadResource() {
  auto& res = engine::Engine::Current().resources();
  auto file = res.Find(JSON_PATH, {".json", ".txt"});
  const std::string name = file ? file->string() : (res.root() / "data.json").string();
  auto text = res.LoadText(JSON_PATH);
  if (!text) throw MasterDataError(name + ": the master data resource \"data\" is missing");
  auto data = std::make_shared<const MasterData>(MasterData::Parse(*text, name));
  // The game looks ids up without checking: refuse data that would fail later,
  // with the lines "yatai data check" prints.
  if (const auto problems = CheckMasterData(*data); !problems.empty()) {
    std::string msg;
    for (const auto& p : problems) msg += (msg.empty() ? "" : "\n") + name + ": " + p;
    throw MasterDataError(msg);
  }
  return data;
}

void JsonManager::Awake() {
  // Replaces the singleton step: no duplicate check, found by the first lookup.
  data_ = Preloaded() ? Preloaded() : LoadResource();
}

}  // namespace Vesk::Json
