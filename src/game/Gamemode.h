#pragma once

// The mode lives with the board's rules, which end a run by it.
#include "board/Gamemode.h"
