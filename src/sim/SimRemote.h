#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/FirebaseRemoteConfigMgr.h"

namespace blendrix {

// The remote values a sim plays under: the game's own fields with their in-app defaults,
// and one price for every skin. Each value is checked against the game's range table.
struct SimRemote {
    FirebaseRemoteConfigMgr::Fields fields;
    int skinPrice;
    std::vector<std::pair<std::string, double>> set;  // what was set, in order

    SimRemote();
    // False with `why` for an unknown key or a value outside its range.
    bool Set(const std::string& key, double value, std::string& why);
    // "KEY=V, KEY2=V2", or "built-in values".
    std::string Label() const;
    // The document a replay gives the game (--remote-config FILE); the skins' price is
    // left out, it changes nothing on the board.
    std::string ReplayDocument() const;

    // The groups that `--set KEY=V1,V2,...` words ask for: every combination of the
    // values given (one group of built-in values without any). False with `error`.
    static bool Sweep(const std::vector<std::string>& words, std::vector<SimRemote>& groups,
                      std::string& error);
    static constexpr size_t MAX_GROUPS = 16;
};

}  // namespace blendrix
