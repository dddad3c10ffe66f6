#pragma once
// The simulator's notification service: stands in for the platform's
// "localnotification.LocalNotification" while it lives and keeps what is
// pending on the simulator's clock, across the processes of a run.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Vesk::Plugin {
class ScopedPluginClass;
}

namespace sim {

class SimNotifications {
 public:
  struct Pending {
    std::int32_t number = 0;
    double due = 0;  // on the clock that now() reads, seconds
    std::string title;
    std::string message;
  };

  // now: the simulator's wall clock in seconds.
  explicit SimNotifications(std::function<double()> now);
  ~SimNotifications();

  // Those not yet due, by number.
  std::vector<Pending> pending() const;
  // [{number, due (seconds from now), text}]
  nlohmann::ordered_json Dump() const;
  void Clear() { list_.clear(); }

 private:
  std::function<double()> now_;
  std::vector<Pending> list_;
  std::unique_ptr<Vesk::Plugin::ScopedPluginClass> class_;
};

}  // namespace sim
