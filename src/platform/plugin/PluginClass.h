#pragma once
// What a plug-in class is to the bridge: its name, how an object of it is
// made, and the methods it answers with their parameter types. Plain data;
// the bridge checks every call against it before anything runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Vesk::Plugin {

// An argument of a call: the plug-in methods take only these two kinds.
using PluginValue = std::variant<std::int32_t, std::string>;
using PluginArgs = std::vector<PluginValue>;

enum class PluginType { kInt, kString };

// The state of one object of a plug-in class, alive for one use.
class PluginInstance {
 public:
  virtual ~PluginInstance() = default;
};

// Thrown by a method to report that the platform failed it.
class PluginError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PluginMethod {
  std::string name;
  std::vector<PluginType> params;
  // Runs with arguments already checked against params; throws PluginError on failure.
  std::function<void(PluginInstance& self, const PluginArgs& args)> invoke;
};

struct PluginClass {
  std::string name;  // the final components, e.g. "utility.PersistentPicture"
  std::function<std::unique_ptr<PluginInstance>()> create;
  std::vector<PluginMethod> methods;
};

// The argument's int or string; only for args that the bridge has checked.
inline std::int32_t IntArg(const PluginArgs& a, size_t i) {
  return std::get<std::int32_t>(a.at(i));
}
inline const std::string& StringArg(const PluginArgs& a, size_t i) {
  return std::get<std::string>(a.at(i));
}

}  // namespace Vesk::Plugin
