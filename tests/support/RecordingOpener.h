#pragma once

#include <string>
#include <vector>

#include "platform/LinkOpener.h"

// Keeps every link the game asks to open, in order, instead of opening it.
class RecordingOpener final : public blendrix::LinkOpener {
public:
    explicit RecordingOpener(std::vector<std::string>* opened) : opened(opened) {}
    bool Open(const std::string& url) override {
        opened->push_back(url);
        return true;
    }

private:
    std::vector<std::string>* opened;
};
