/*
 * Turns a class name and a method name into a checked call of a registered function. The
 * constructor finds the class and makes its instance; Call then matches the method, the argument
 * count and the types before it invokes anything. instance_ stays null when either construction
 * step fails, and Call tests it before it touches class_.
 */
#include "platform/plugin/PluginObject.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "platform/plugin/PluginRegistry.h"

namespace Vesk::Plugin {
namespace {

const char* TypeName(PluginType t) {
  return t == PluginType::kInt ? "int" : "string";
}

PluginType TypeOf(const PluginValue& v) {
  return std::holds_alternative<std::int32_t>(v) ? PluginType::kInt : PluginType::kString;
}

}  // namespace

PluginObject::PluginObject(std::string className) : className_(std::move(className)) {
  // Points into the registry's own entry, so the class must stay registered and unreplaced while
  // this object is in use.
  class_ = PluginRegistry::Instance().Find(className_);
  if (!class_) {
    engine::Log::Error("plug-in: no class {}", className_);
    return;
  }
  try {
    // A class without create, such as the desktop notification one, gets a bare instance, because
    // a null one would make every Call fail.
    instance_ = class_->create ? class_->create() : std::make_unique<PluginInstance>();
  } catch (const std::exception& e) {
    engine::Log::Error("plug-in: cannot create {}: {}", className_, e.what());
  }
}

PluginObject::~PluginObject() = default;

bool PluginObject::Call(const std::string& method, const PluginArgs& args) {
  // A failed creation was logged once already.
  if (!instance_) return false;
  const PluginMethod* m = nullptr;
  // Runs to the end of the list: of two methods with the same name the last one is taken, whatever
  // its parameters.
  for (const PluginMethod& candidate : class_->methods)
    if (candidate.name == method) m = &candidate;
  if (!m) {
    engine::Log::Error("plug-in: {} has no method {}", className_, method);
    return false;
  }
  if (args.size() != m->params.size()) {
    engine::Log::Error("plug-in: {}.{} takes {} arguments, given {}", className_, method,
                       m->params.size(), args.size());
    return false;
  }
  // The equal counts checked above keep params[i] in range. A string given as the fourth argument
  // of addLocalNotification is logged as argument 4 and never reaches IntArg, whose std::get would
  // throw.
  for (size_t i = 0; i < args.size(); ++i) {
    if (TypeOf(args[i]) != m->params[i]) {
      engine::Log::Error("plug-in: {}.{} argument {} must be {}, given {}", className_, method,
                         i + 1, TypeName(m->params[i]), TypeName(TypeOf(args[i])));
      return false;
    }
  }
  try {
    m->invoke(*instance_, args);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("plug-in: {}.{} failed: {}", className_, method, e.what());
    return false;
  }
}

}  // namespace Vesk::Plugin
