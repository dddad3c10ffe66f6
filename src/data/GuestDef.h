#pragma once
// Placement of the guest pictures on the counter.

#include <array>
#include <cstdint>

namespace GuestDef {

struct GuestDef {
  static constexpr float GUEST_APPEAR_INTERVAL = 10.0f;
  // Local x of the picture on seat 0, 1, 2 (left, centre, right).
  static constexpr std::array<float, 3> GUEST_POSITION_X = {-176.0f, 8.4f, 188.3f};
  // The seat objects of the main scene, by seat index; the save finds them by
  // these names.
  static constexpr std::array<const char*, 3> SEAT_OBJECT_NAMES = {
      "GuestSeatLeft", "GuestSeatCenter", "GuestSeatRight"};
  // The picture's y is (GUEST_POSITION_Y + picture height) / 2.
  static constexpr float GUEST_POSITION_Y = -368.0f;

  // Declared but read by nothing: lists are sized from the master data.
  static constexpr std::int32_t GUEST_NUMBER = 60;
  static constexpr std::int32_t GUEST_CATEGORY = 15;
  static constexpr std::int32_t GUEST_STAGE = 4;
};

}  // namespace GuestDef
