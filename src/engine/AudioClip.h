#pragma once

#include <string>

namespace engine {

// A loaded sound: its asset name, its length, and the backend's own handle to it.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    int handle = -1;
};

}  // namespace engine
