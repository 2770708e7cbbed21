/*
 * Collects the sound files directly inside a folder, without descending into subfolders, and
 * returns them in a stable order.
 */
#include "engine/AudioFolder.h"

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"

namespace engine {

std::vector<std::pair<std::string, std::string>> AudioFolder::List(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Warning("No sound folder at " + folder + "; the game stays silent");
        return out;
    }
    // An iteration error ends the loop without throwing; files found until then are still
    // returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const fs::path& p = it->path();
        const std::string ext = p.extension().string();
        // The comparison is case-sensitive, so ".WAV" is skipped.
        if (ext != ".wav" && ext != ".ogg")
            continue;
        out.emplace_back(p.stem().string(), p.string());
    }
    // Directory order is unspecified. Equal names are ordered by path, "a.ogg" before "a.wav".
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
