#pragma once
// Text from outside (a server, a file, a record) made safe for the log and
// the terminal: control characters (C0, DEL and C1) and bytes that are not
// UTF-8 become visible escapes, so such text can neither forge a log line nor
// drive the terminal.

#include <string>
#include <string_view>

namespace engine {

// "\n" -> "\\n", ESC -> "\\x1b", U+009B -> "\\u009b", a stray byte 0xff -> "\\xff",
// a backslash -> "\\\\"; everything else as it is.
std::string Printable(std::string_view text);

}  // namespace engine
