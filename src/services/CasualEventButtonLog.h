#pragma once

#include <string>

#include "engine/Component.h"

namespace blendrix {

// Put beside a button: every click reports "press_button" with the button's name.
class CasualEventButtonLog : public engine::Component {
public:
    std::string buttonName;

    void Start() override;
};

}  // namespace blendrix
