#pragma once
// The eight tables of the master data file, parsed and checked for shape.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/OrderedMap.h"
#include "data/master/MasterEntity.h"

namespace Vesk::Json {

// A master data file that cannot be used; the message names the file,
// table, record (index and id) and key.
class MasterDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MasterData {
  OrderedMap<std::int32_t, Entity::Character> Characters;
  OrderedMap<std::int32_t, Entity::Ending> Endings;
  OrderedMap<std::int32_t, Entity::Food> Foods;
  OrderedMap<std::int32_t, OrderedMap<std::int32_t, Entity::Guchi>> Guchies;
  OrderedMap<std::int32_t, OrderedMap<std::int32_t, Entity::ExitEvent>> ExitEvents;
  OrderedMap<std::string, std::string> Ids;
  OrderedMap<std::int32_t, std::string> Notifications;
  OrderedMap<std::string, std::string> System;

  // Parses the whole file or throws MasterDataError; never a partial result.
  // file names the source in messages.
  static MasterData Parse(std::string_view text, std::string_view file);
};

}  // namespace Vesk::Json
