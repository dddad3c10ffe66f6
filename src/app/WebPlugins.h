#pragma once
// The browser build's plug-in classes, registered with the bridge at start-up.
// There is no notification class: a page cannot schedule one for when it is
// closed, and the calls report the class as missing.

namespace app {

void RegisterWebPlugins();

}  // namespace app
