#pragma once
// Checks of a master data file beyond its shape: that every id a record
// points to exists and that the game can always draw a grumble.

#include <string>
#include <vector>

#include "data/master/MasterData.h"

namespace Vesk::Json {

// Every problem found, one message each; empty when the data is sound.
std::vector<std::string> CheckMasterData(const MasterData& data);

}  // namespace Vesk::Json
