/*
 * Adds two commands that share one State: one prints the pending notifications of the data
 * directory, the other hands its parsed options to the notifier. Each parse callback only stores a
 * function in run, and the caller invokes it later through the returned function, once the data
 * directory is known.
 */
#include "app/NotificationCommands.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>

#include "platform/notification/Notifier.h"
#include "platform/notification/PendingNotifications.h"

namespace app {

std::function<int()> AddNotificationCommands(
    CLI::App& cli, const std::function<std::filesystem::path()>& dataDir) {
  struct State {
    Vesk::Notification::NotifierRequest request;
    std::function<int()> run;
  };
  auto st = std::make_shared<State>();

  auto* list = cli.add_subcommand("notifications", "List the pending desktop notifications");
  list->fallthrough();  // --data-dir after the command, as the other tools take it
  list->callback([st, dataDir] {
    st->run = [dataDir] {
      const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
      // The store is read when the command runs, so the list and the time left are those of that
      // moment.
      Vesk::Notification::PendingNotifications pending(dataDir());
      const auto records = pending.List();
      if (records.empty()) std::cout << "no pending notifications\n";
      for (const auto& r : records) {
        const std::time_t due = static_cast<std::time_t>(r.due);
        char when[32] = {};
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&due));
        // An overdue record shows 0 instead of a negative wait: due 100 at time 130 prints "in 0
        // s".
        std::cout << r.number << "  " << when << " (in " << std::max<std::int64_t>(0, r.due - now)
                  << " s)  process " << r.pid << "  " << r.title << ": " << r.message << "\n";
      }
      return 0;
    };
  });

  auto* at = cli.add_subcommand("notify-at", "Wait, then show a desktop notification");
  at->group("");  // started by the game, not by people
  // The options write through this reference into the shared State, which the callbacks and the
  // returned function keep alive.
  auto& r = st->request;
  at->add_option("--at", r.due, "Due time, Unix seconds")->required();
  at->add_option("--number", r.number, "Notification number")->required();
  at->add_option("--title", r.title, "Title")->required();
  at->add_option("--message", r.message, "Text")->required();
  at->add_option("--icon", r.icon, "Icon name or file");
  at->add_option("--token", r.token, "Identifies this process in its record")->required();
  at->callback([st, dataDir] {
    // Not st itself: the state would own itself and never be freed.
    st->run = [s = st.get(), dataDir] {
      // The directory is no option of this command, so it is added to the request just before use.
      s->request.dataDir = dataDir();
      return Vesk::Notification::RunNotifier(s->request);
    };
  });

  return [st] { return st->run ? st->run() : -1; };
}

}  // namespace app
