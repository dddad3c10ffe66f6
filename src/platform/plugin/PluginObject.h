#pragma once
// One use of a plug-in class: constructing it makes a new object of the
// class, Call runs its methods one at a time, and the destructor releases it.
//
// A call fails when the class is unknown, the method is unknown, the
// arguments differ in count or type from the method's parameters, or the
// platform reports a failure. A failure is one error line in the log and
// false; the object is released as usual, and the caller ends its step there,
// so no game state changes after it. A failed construction makes every Call
// fail. Main thread only.

#include <memory>
#include <string>

#include "platform/plugin/PluginClass.h"

namespace Vesk::Plugin {

class PluginObject {
 public:
  explicit PluginObject(std::string className);
  ~PluginObject();
  PluginObject(const PluginObject&) = delete;
  PluginObject& operator=(const PluginObject&) = delete;

  // Runs the method with these arguments; false (and logged) on any failure.
  [[nodiscard]] bool Call(const std::string& method, const PluginArgs& args = {});

  bool valid() const { return instance_ != nullptr; }
  const std::string& className() const { return className_; }

 private:
  std::string className_;
  const PluginClass* class_ = nullptr;
  std::unique_ptr<PluginInstance> instance_;
};

}  // namespace Vesk::Plugin
