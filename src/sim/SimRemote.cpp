/*
 * Builds the sets of remote values that a sim compares. Sweep parses the `--set` words and
 * multiplies the groups so far by each word's values, while Set checks and stores one value in one
 * group. Set also logs the pair in `set`, and Label and ReplayDocument read only that log, so a
 * value changed directly in `fields` or `skinPrice` shows in neither.
 */
#include "sim/SimRemote.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "presentation/SkinManager.h"

namespace blendrix {

namespace {
constexpr const char* SKIN_PRICE = "SkinPrice";

// Whole numbers go through int64_t because default stream formatting keeps six significant digits:
// 1500000 would come out as 1.5e+06. The limit keeps the cast in range.
std::string Shown(double value) {
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return std::to_string(static_cast<int64_t>(value));
    std::ostringstream text;
    text << value;
    return text.str();
}

// The keys --set takes: the numbers, and the skins' price.
std::string Keys() {
    std::string keys;
    for (const RemoteValueRule& r : RemoteValueTable::VALUES) {
        const bool number = r.type == RemoteValueType::Integer || r.type == RemoteValueType::Real;
        if (number || r.key == SKIN_PRICE)
            keys += std::string(keys.empty() ? "" : ", ") + std::string(r.key);
    }
    return keys;
}
}  // namespace

SimRemote::SimRemote() : skinPrice(SkinManager::DEFAULT_PRICE) {}

bool SimRemote::Set(const std::string& key, double value, std::string& why) {
    if (key == SKIN_PRICE) {
        const double least = RemoteValueTable::SKIN_PRICE_MIN;
        const double most = RemoteValueTable::SKIN_PRICE_MAX;
        // Written as a negated test so that NaN, which fails both comparisons, is refused too.
        if (!(value >= least && value <= most) || std::floor(value) != value) {
            why = std::string(SKIN_PRICE) + " takes a whole number from " + Shown(least) + " to " +
                  Shown(most) + ", not " + Shown(value);
            return false;
        }
        skinPrice = static_cast<int>(value);
    } else if (!FirebaseRemoteConfigMgr::SetNumber(fields, key, value, why)) {
        if (why.rfind("no remote number", 0) == 0)
            why += " (the remote numbers: " + Keys() + ")";
        return false;
    }
    // Reached only once the value was accepted. Setting a key twice leaves two entries, the later
    // one in force.
    set.emplace_back(key, value);
    return true;
}

std::string SimRemote::Label() const {
    if (set.empty())
        return "built-in values";
    std::string label;
    for (const auto& [key, value] : set)
        label += (label.empty() ? "" : ", ") + key + "=" + Shown(value);
    return label;
}

std::string SimRemote::ReplayDocument() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [key, value] : set) {
        if (key == SKIN_PRICE)
            continue;
        // The JSON library writes a double 30 as 30.0, so whole values are stored as integers.
        if (std::floor(value) == value)
            doc[key] = static_cast<int64_t>(value);
        else
            doc[key] = value;
    }
    return doc.dump();
}

// The last word varies fastest: `A=1,2 B=3,4` gives (1,3), (1,4), (2,3), (2,4). On failure
// `groups` keeps what the earlier words made.
bool SimRemote::Sweep(const std::vector<std::string>& words, std::vector<SimRemote>& groups,
                      std::string& error) {
    groups.assign(1, SimRemote{});
    for (const std::string& word : words) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == word.size()) {
            error = "--set takes KEY=V1,V2,..., not '" + word + "'";
            return false;
        }
        const std::string key = word.substr(0, eq);
        std::vector<double> values;
        std::istringstream list(word.substr(eq + 1));
        for (std::string item; std::getline(list, item, ',');) {
            double v = 0;
            const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
            // The whole item must parse, so `5s` and the empty item in `1,,2` are refused.
            if (ec != std::errc() || end != item.data() + item.size()) {
                error = "--set " + key + ": '" + item + "' is not a number";
                return false;
            }
            values.push_back(v);
        }
        std::vector<SimRemote> next;
        for (const SimRemote& group : groups) {
            for (double v : values) {
                SimRemote g = group;
                std::string why;
                if (!g.Set(key, v, why)) {
                    error = "--set: " + why;
                    return false;
                }
                next.push_back(std::move(g));
            }
        }
        // Checked after each word, before `next` replaces `groups`: five words of two values stop
        // at 32.
        if (next.size() > MAX_GROUPS) {
            error = "--set asks for " + std::to_string(next.size()) + " groups of values; " +
                    std::to_string(MAX_GROUPS) + " at most";
            return false;
        }
        groups = std::move(next);
    }
    return true;
}

}  // namespace blendrix
