#pragma once
// The one random source of the game. Seedable, and the same sequence on
// every platform (no std:: distributions, whose output is not specified).

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(std::uint64_t seed) {
    engine_.seed(seed);
    seed_ = seed;
  }
  std::uint64_t seed() const { return seed_; }

  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Integer in [min, max].
  int RangeInclusive(int min, int max);
  // Float in [min, max].
  float Range(float min, float max);
  // Float in [0, 1].
  float Value();

 private:
  std::uint64_t Below(std::uint64_t bound);  // uniform in [0, bound), bound > 0

  std::mt19937_64 engine_;
  std::uint64_t seed_ = 0;
};

}  // namespace engine
