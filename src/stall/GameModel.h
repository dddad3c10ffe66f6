#pragma once
// Indexes of the master data that the choice of an arriving guest needs.

#include <cstdint>
#include <vector>

#include "data/OrderedMap.h"
#include "engine/SingletonComponent.h"

namespace Vesk {

class GameModel : public engine::SingletonComponent<GameModel> {
 public:
  // food id -> ids of the guests who like it (master order); every food has an entry.
  const OrderedMap<std::int32_t, std::vector<std::int32_t>>& GuestIdGroupByFavoriteFoodId();
  // guest id -> the guests it will not sit with.
  const OrderedMap<std::int32_t, std::vector<std::int32_t>>& NgGuestIdGroupByGuestId();
  // Completed guests that do not come back (until the game is cleared).
  std::vector<std::int32_t> NoRevisitGuestIds() const;
  std::vector<std::int32_t> GuestIds() const;

  void SetGuestIdGroupByFavoriteFoodId();
  void SetNgGuestIdGroupByGuestId();

 protected:
  void Awake() override;

 private:
  OrderedMap<std::int32_t, std::vector<std::int32_t>> _guestIdGroupbyFoodIds;
  OrderedMap<std::int32_t, std::vector<std::int32_t>> _ngGuestIdGroupbyGuestId;
  bool _foodsBuilt = false, _ngBuilt = false;
};

}  // namespace Vesk
