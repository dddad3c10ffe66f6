#include "data/Record.h"
