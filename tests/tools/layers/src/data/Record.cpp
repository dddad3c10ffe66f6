#include "stall/Guest.h"
