#pragma once
// One instance per concrete type, found lazily among the loaded scenes.
//
//   class SaveManager : public engine::SingletonComponent<SaveManager> { ... };
//   SaveManager::Instance()->Save(true);

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

// "Vesk::SaveData::SaveManager" -> "Vesk.SaveData.SaveManager"
template <class T>
std::string TypeFullName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(
      abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && d ? d.get() : typeid(T).name();
  for (size_t p; (p = name.find("::")) != std::string::npos;) name.replace(p, 2, ".");
  return name;
}

template <class T>
class SingletonComponent : public Component {
 public:
  // The instance; looked up on first use. Logs an error and gives null when none exists.
  static T* Instance() {
    if (T* t = instance_.get()) return t;
    if (Engine* e = Engine::CurrentOrNull()) instance_ = Ref<T>(e->FindFirst<T>());
    if (T* t = instance_.get()) return t;
    // No space before "not": the original design's message, kept as it is.
    Log::ErrorText(TypeFullName<T>() + "not initialized.");
    return nullptr;
  }
  // True when an instance is held; never searches.
  static bool IsInstance() { return instance_.get() != nullptr; }

 protected:
  // A duplicate destroys itself; the first one survives scene loads.
  void Awake() override {
    if (Instance() != static_cast<T*>(this)) {
      Engine::Current().Destroy(this);
      return;
    }
    Engine::Current().DontDestroyOnLoad(&object());
  }
  // For managers that replace Awake but must still be found at once.
  void SetInstance() { instance_ = Ref<T>(static_cast<T*>(this)); }

 private:
  static inline Ref<T> instance_;
};

}  // namespace engine
