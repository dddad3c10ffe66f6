#pragma once
// The browser build's plug-in classes, registered with the bridge at start-up.
// The notification class schedules nothing: a page cannot be woken once closed.

namespace app {

void RegisterWebPlugins();

}  // namespace app
