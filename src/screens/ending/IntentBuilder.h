#pragma once
#include "screens/ending/Intent.h"
