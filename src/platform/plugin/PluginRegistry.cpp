/*
 * Keeps one process-wide table of plug-in classes by name, where a ScopedPluginClass can stand in
 * for an entry during its lifetime.
 */
#include "platform/plugin/PluginRegistry.h"

namespace Vesk::Plugin {

PluginRegistry& PluginRegistry::Instance() {
  static PluginRegistry registry;
  return registry;
}

void PluginRegistry::Register(PluginClass cls) {
  // The key is a copy because cls, its name included, is moved into the table by the same call.
  std::string name = cls.name;
  classes_.insert_or_assign(std::move(name), std::move(cls));
}

void PluginRegistry::Unregister(const std::string& name) {
  classes_.erase(name);
}

const PluginClass* PluginRegistry::Find(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

ScopedPluginClass::ScopedPluginClass(PluginClass cls) : name_(cls.name) {
  // Copied by value, since Register overwrites the entry that old points to.
  if (const PluginClass* old = PluginRegistry::Instance().Find(name_)) previous_ = *old;
  PluginRegistry::Instance().Register(std::move(cls));
}

ScopedPluginClass::~ScopedPluginClass() {
  // Scopes on the same name must end in reverse order, or an outer class is restored too early.
  if (previous_)
    PluginRegistry::Instance().Register(std::move(*previous_));
  else
    PluginRegistry::Instance().Unregister(name_);
}

}  // namespace Vesk::Plugin
