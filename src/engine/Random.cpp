/*
 * Draws integers without bias, and floats, from one 64-bit engine, so each draw advances the
 * shared sequence.
 */
#include "engine/Random.h"

namespace engine {

std::uint64_t Random::Below(std::uint64_t bound) {
  // Rejection keeps it unbiased.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  std::uint64_t v;
  do v = engine_();
  while (v >= limit);
  return v % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the span of two ints can overflow an int.
  const auto span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

int Random::RangeInclusive(int min, int max) {
  if (max < min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min + 1);
  return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both ends can come up.
  return static_cast<float>(engine_() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace engine
