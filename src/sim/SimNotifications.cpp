/*
 * Keeps the notifications that the game schedules and cancels through two plugin methods, and
 * reads them back against a clock the caller supplies. Due times are absolute seconds on that
 * clock. Entries that fall due stay in the list and are filtered out on reading. The plugin
 * callbacks capture this object, so class_ is declared last and goes first, before the list they
 * write to.
 */
#include "sim/SimNotifications.h"

#include <algorithm>
#include <cmath>

#include "platform/plugin/PluginNames.h"
#include "platform/plugin/PluginRegistry.h"

namespace sim {

SimNotifications::SimNotifications(std::function<double()> now) : now_(std::move(now)) {
  namespace N = Vesk::Plugin::Names;
  using Vesk::Plugin::PluginArgs;
  using Vesk::Plugin::PluginType;
  Vesk::Plugin::PluginClass cls;
  cls.name = N::kLocalNotification;
  auto cancel = [this](std::int32_t number) {
    std::erase_if(list_, [number](const Pending& p) { return p.number == number; });
  };
  cls.methods.push_back(
      {N::kAddLocalNotification,
       {PluginType::kString, PluginType::kString, PluginType::kInt, PluginType::kInt},
       [this, cancel](Vesk::Plugin::PluginInstance&, const PluginArgs& a) {
         const std::int32_t number = Vesk::Plugin::IntArg(a, 3);
         // A number occurs at most once: scheduling it again replaces the earlier entry.
         cancel(number);
         // Argument 2 is a delay in seconds, so 60 given at clock 100 is due at 160.
         list_.push_back({number, now_() + Vesk::Plugin::IntArg(a, 2),
                          Vesk::Plugin::StringArg(a, 1), Vesk::Plugin::StringArg(a, 0)});
       }});
  cls.methods.push_back({N::kCancelLocalNotification,
                         {PluginType::kInt},
                         [cancel](Vesk::Plugin::PluginInstance&, const PluginArgs& a) {
                           cancel(Vesk::Plugin::IntArg(a, 0));
                         }});
  class_ = std::make_unique<Vesk::Plugin::ScopedPluginClass>(std::move(cls));
}

SimNotifications::~SimNotifications() = default;

std::vector<SimNotifications::Pending> SimNotifications::pending() const {
  std::vector<Pending> out;
  const double now = now_();
  // An entry due exactly now counts as delivered and is left out.
  for (const Pending& p : list_)
    if (p.due > now) out.push_back(p);
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a.number < b.number; });
  return out;
}

nlohmann::ordered_json SimNotifications::Dump() const {
  auto list = nlohmann::ordered_json::array();
  const double now = now_();
  // Rounding to milliseconds keeps the residue of summed frame times out of the dump: 59.97777
  // becomes 59.978.
  for (const Pending& p : pending())
    list.push_back({{"number", p.number},
                    {"due", std::round((p.due - now) * 1e3) / 1e3},
                    {"text", p.message}});
  return list;
}

}  // namespace sim
