/*
 * Keeps preferences in one map whose values are either an int or a string. A set replaces both the
 * value and its type, and the getters never convert: after SetString("a", "5"), GetInt("a", 0)
 * returns 0.
 */
#include "platform/MemoryPreferenceStore.h"

namespace blendrix {

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) {
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

// Tells apart the two ways of finding no int: a missing key leaves `heldOther` false, a stored
// string sets it to true.
std::optional<int> MemoryPreferenceStore::FindInt(const std::string& key, bool& heldOther) {
    auto it = values.find(key);
    heldOther = it != values.end() && !std::holds_alternative<int>(it->second);
    if (it == values.end() || heldOther)
        return std::nullopt;
    return std::get<int>(it->second);
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) {
    values[key] = value;
}

std::string MemoryPreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) {
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
}

// Sorted by key, as the map is. Ints are written in decimal, so 7 and "7" look the same here.
std::vector<std::pair<std::string, std::string>> MemoryPreferenceStore::List() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [k, v] : values) {
        out.emplace_back(k, std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v))
                                                           : std::get<std::string>(v));
    }
    return out;
}

}  // namespace blendrix
