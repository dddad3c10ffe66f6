#pragma once
// The rules' draws from the engine's one seedable source.

#include "engine/Engine.h"
#include "rules/RandomSource.h"

class EngineRandom final : public rules::RandomSource {
 public:
  int Range(int min, int max) override { return engine::engine().random().Range(min, max); }
};
