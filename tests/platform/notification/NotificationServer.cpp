// A stand-in notification service for the tests: owns
// org.freedesktop.Notifications on the session bus of $DBUS_SESSION_BUS_ADDRESS
// and appends "title<TAB>body<TAB>icon" for every Notify to the file argv[1].
// Prints "ready" once the name is taken.

#include <systemd/sd-bus.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

const char* gOut = nullptr;
unsigned gNext = 1;

int OnNotify(sd_bus_message* m, void*, sd_bus_error*) {
  const char *app = nullptr, *icon = nullptr, *title = nullptr, *body = nullptr;
  unsigned replaces = 0;
  int r = sd_bus_message_read(m, "susss", &app, &replaces, &icon, &title, &body);
  if (r < 0) return r;
  std::ofstream(gOut, std::ios::app) << title << '\t' << body << '\t' << icon << '\n';
  return sd_bus_reply_method_return(m, "u", gNext++);
}

const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", OnNotify, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  gOut = argv[1];
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return 1;
  if (sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/Notifications",
                               "org.freedesktop.Notifications", kVtable, nullptr) < 0)
    return 1;
  if (sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) < 0) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    const int r = sd_bus_process(bus, nullptr);
    if (r < 0) return 1;
    if (r > 0) continue;
    if (sd_bus_wait(bus, UINT64_MAX) < 0) return 1;
  }
}
