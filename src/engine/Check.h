#pragma once
// Preconditions checked where they are broken: the log names the check, the
// place and what is wrong, and the function returns instead of going on with
// nonsense (as a game engine's error macros do). Not for conditions a player
// can cause: those get their own message.

#include "engine/Log.h"

#define YATAI_FAIL_COND_MSG(cond, msg)                                                \
  do {                                                                                \
    if (cond) {                                                                       \
      ::engine::Log::Error("{}:{}: {} failed: {}", __FILE__, __LINE__, #cond, (msg)); \
      return;                                                                         \
    }                                                                                 \
  } while (false)

#define YATAI_FAIL_COND_V_MSG(cond, value, msg)                                       \
  do {                                                                                \
    if (cond) {                                                                       \
      ::engine::Log::Error("{}:{}: {} failed: {}", __FILE__, __LINE__, #cond, (msg)); \
      return (value);                                                                 \
    }                                                                                 \
  } while (false)
