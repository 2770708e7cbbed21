#pragma once

#include <functional>
#include <string>
#include <vector>

namespace synth {

class Synth;

// One recipe per sound the game plays: its asset name, its length and how it is built.
struct Recipe {
    std::string name;
    float seconds;
    float peakDb;  // loudness of the finished sound; taps sit lower than fanfares
    std::function<void(Synth&)> build;
};

const std::vector<Recipe>& Recipes();

}  // namespace synth
