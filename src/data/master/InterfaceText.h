#pragma once
// Interface texts written in the game's code rather than the master data
// (headings, the first help). The English is given where the text is used;
// a translation lives in the active locale's text resource "Texts/interface",
// one JSON object of key to text.

#include <string>
#include <string_view>

namespace Vesk {

// The current engine's locale's text for key, else english. No engine, or a
// missing or malformed resource, leaves the English (the latter logged).
std::string InterfaceText(std::string_view key, std::string_view english);

}  // namespace Vesk
