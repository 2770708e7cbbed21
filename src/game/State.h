#pragma once

// The play state lives with the board's rules, which answer which state accepts what.
#include "board/State.h"
