/*
 * Sends a desktop notification or asks the file manager to show a file, through sd-bus. Each
 * function puts a Call on its stack, which opens the user bus and lends its error and reply slots
 * to one blocking method call. A negative result goes to Fail, which throws, and ~Call releases
 * everything on both the normal and the throwing path.
 */
#include "platform/plugin/desktop/SessionBus.h"

#include <systemd/sd-bus.h>

#include <cstring>
#include <string>

#include "platform/plugin/PluginClass.h"

namespace Vesk::Plugin::Desktop {
namespace {

// The bus and the call's error and reply, released on every path.
struct Call {
  sd_bus* bus = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;

  Call() {
    // sd-bus returns a negative errno, hence -r. A throw here skips ~Call, but error and reply
    // hold nothing yet.
    const int r = sd_bus_open_user(&bus);
    if (r < 0) throw PluginError(std::string("no D-Bus session bus: ") + std::strerror(-r));
  }
  ~Call() {
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    sd_bus_flush_close_unref(bus);
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  [[noreturn]] void Fail(const char* what, int r) const {
    std::string msg = std::string(what) + ": ";
    // The text is copied into msg before unwinding runs ~Call, which frees error.message.
    msg += sd_bus_error_is_set(&error) && error.message ? error.message : std::strerror(-r);
    throw PluginError(msg);
  }
};

}  // namespace

std::uint32_t Notify(const std::string& appName, const std::string& icon, const std::string& title,
                     const std::string& body) {
  Call c;
  // The arguments are variadic, so their types must match the signature exactly. After the body,
  // the two zeros are the element counts of an empty action array and an empty hint dictionary,
  // and -1 leaves the timeout to the server.
  const int r =
      sd_bus_call_method(c.bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                         "org.freedesktop.Notifications", "Notify", &c.error, &c.reply,
                         "susssasa{sv}i", appName.c_str(), std::uint32_t{0}, icon.c_str(),
                         title.c_str(), body.c_str(), 0, 0, std::int32_t{-1});
  if (r < 0) c.Fail("the notification service did not answer", r);
  std::uint32_t id = 0;
  // The call has already succeeded by now, so an unreadable reply yields id 0 instead of an
  // exception.
  if (sd_bus_message_read(c.reply, "u", &id) < 0) id = 0;
  return id;
}

void ShowItems(const std::string& fileUri) {
  Call c;
  // In "ass" the array takes its element count, 1, before the URI; the last argument fills the
  // separate trailing string.
  const int r = sd_bus_call_method(c.bus, "org.freedesktop.FileManager1",
                                   "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
                                   "ShowItems", &c.error, &c.reply, "ass", 1, fileUri.c_str(), "");
  if (r < 0) c.Fail("no file manager on the session bus", r);
}

}  // namespace Vesk::Plugin::Desktop
