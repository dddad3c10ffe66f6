#pragma once
// The plug-in classes a build provides, by name. One registry per process;
// the desktop build fills it at start-up and tests put their own classes in
// its place for as long as a ScopedPluginClass lives.

#include <map>
#include <optional>
#include <string>

#include "platform/plugin/PluginClass.h"

namespace Vesk::Plugin {

class PluginRegistry {
 public:
  static PluginRegistry& Instance();

  // Adds the class or replaces the one of the same name.
  void Register(PluginClass cls);
  // Removes the class of that name; none is not an error.
  void Unregister(const std::string& name);
  // The class of that name, or null.
  const PluginClass* Find(const std::string& name) const;

 private:
  std::map<std::string, PluginClass> classes_;
};

// Registers cls while it lives, then puts back what was there before.
class ScopedPluginClass {
 public:
  explicit ScopedPluginClass(PluginClass cls);
  ~ScopedPluginClass();
  ScopedPluginClass(const ScopedPluginClass&) = delete;
  ScopedPluginClass& operator=(const ScopedPluginClass&) = delete;

 private:
  std::string name_;
  std::optional<PluginClass> previous_;
};

}  // namespace Vesk::Plugin
