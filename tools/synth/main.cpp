// Writes the game's sound effects, one WAV per name, into the folder given.
#include <cstdio>
#include <filesystem>

#include "Recipes.h"
#include "Synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: blendrix_synth OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // The error_code form does not throw; if the folder is missing afterwards, the first WriteWav
    // fails and reports it.
    std::filesystem::create_directories(folder, ec);
    uint32_t seed = 1;
    for (const synth::Recipe& recipe : synth::Recipes()) {
        // Seeds follow table order from 1, so repeated runs give each recipe the same random
        // sequence as long as the order stays unchanged.
        synth::Synth s(recipe.seconds, seed++);
        recipe.build(s);
        s.Finish(recipe.peakDb);
        const auto path = folder / (recipe.name + ".wav");
        if (!s.WriteWav(path.string())) {
            std::fprintf(stderr, "blendrix_synth: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
