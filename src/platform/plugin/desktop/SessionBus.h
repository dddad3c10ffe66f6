#pragma once
// The few calls the desktop build makes on the user's D-Bus session bus
// ($DBUS_SESSION_BUS_ADDRESS). Each opens the bus, makes one call and closes
// it; a failure throws Vesk::Plugin::PluginError with the bus's message.

#include <cstdint>
#include <string>

namespace Vesk::Plugin::Desktop {

// org.freedesktop.Notifications.Notify; returns the server's notification id.
std::uint32_t Notify(const std::string& appName, const std::string& icon, const std::string& title,
                     const std::string& body);

// org.freedesktop.FileManager1.ShowItems with one file: the file manager opens
// its folder with the file selected.
void ShowItems(const std::string& fileUri);

}  // namespace Vesk::Plugin::Desktop
