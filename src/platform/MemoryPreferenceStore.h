#pragma once

#include <map>
#include <variant>

#include "platform/PreferenceStore.h"

namespace blendrix {

// Preferences kept in memory only: the store of tests, and the fallback when the
// real store cannot be opened.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;
    // `standsIn`: used because the real store could not be opened; nothing will last.
    explicit MemoryPreferenceStore(bool standsIn) : standsIn(standsIn) {}
    int GetInt(const std::string& key, int defaultValue) override;
    std::optional<int> FindInt(const std::string& key, bool& heldOther) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override { return values.count(key) > 0; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    std::vector<std::pair<std::string, std::string>> List() override;
    bool CannotKeepProgress() const override { return standsIn; }

private:
    bool standsIn = false;
    std::map<std::string, std::variant<int, std::string>> values;
};

}  // namespace blendrix
