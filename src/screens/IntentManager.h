#pragma once
// A mailbox of requests keyed by scene name; a request is taken once.

#include <any>
#include <map>
#include <string>

#include "engine/SingletonComponent.h"

namespace Vesk {

class IntentManager : public engine::SingletonComponent<IntentManager> {
 public:
  void SetIntent(const std::string& targetScene, std::any intent) {
    _intents[targetScene] = std::move(intent);
  }
  // The stored request, removed; empty when there is none.
  std::any GetIntent(const std::string& targetScene) {
    auto it = _intents.find(targetScene);
    if (it == _intents.end()) return {};
    std::any out = std::move(it->second);
    _intents.erase(it);
    return out;
  }

 private:
  std::map<std::string, std::any> _intents;
};

}  // namespace Vesk
