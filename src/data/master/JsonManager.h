#pragma once
// The master data tables, read once from the text resource "data" when the
// component is created. Read only afterwards.

#include <memory>

#include "data/master/MasterData.h"
#include "engine/SingletonComponent.h"

namespace Vesk::Json {

class JsonManager : public engine::SingletonComponent<JsonManager> {
 public:
  static constexpr const char* JSON_PATH = "data";

  const OrderedMap<std::int32_t, Entity::Character>& Characters() const {
    return data_->Characters;
  }
  const OrderedMap<std::int32_t, Entity::Ending>& Endings() const { return data_->Endings; }
  const OrderedMap<std::int32_t, Entity::Food>& Foods() const { return data_->Foods; }
  const OrderedMap<std::int32_t, OrderedMap<std::int32_t, Entity::Guchi>>& Guchies() const {
    return data_->Guchies;
  }
  const OrderedMap<std::int32_t, OrderedMap<std::int32_t, Entity::ExitEvent>>& ExitEvents() const {
    return data_->ExitEvents;
  }
  const OrderedMap<std::string, std::string>& Ids() const { return data_->Ids; }
  const OrderedMap<std::int32_t, std::string>& Notifications() const {
    return data_->Notifications;
  }
  const OrderedMap<std::string, std::string>& System() const { return data_->System; }
  const MasterData& data() const { return *data_; }

  // Tables parsed ahead (the app checks the file before any scene starts);
  // the next JsonManager created takes them instead of reading the resource.
  static void Preload(std::shared_ptr<const MasterData> data);
  // Reads and parses the resource "data" of the current engine; throws MasterDataError.
  static std::shared_ptr<const MasterData> LoadResource();

 protected:
  // Loads the tables; throws MasterDataError so start-up ends with its message.
  void Awake() override;

 private:
  std::shared_ptr<const MasterData> data_;
};

}  // namespace Vesk::Json
