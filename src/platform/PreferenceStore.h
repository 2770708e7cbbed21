#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace blendrix {

// The platform's stored preferences: integer and text values under string keys.
// A key holds one type at a time; reading it as the other type gives the default.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    // The whole number under `key`; nothing when there is none, with `heldOther` set when
    // something else (text, say) sits in its place, so a reader can tell it apart from a
    // key never written.
    virtual std::optional<int> FindInt(const std::string& key, bool& heldOther) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // How many bytes the text under `key` holds (0 when it holds none), so a reader can
    // refuse a huge value before it is read.
    virtual std::size_t TextBytes(const std::string& key) { return GetString(key, {}).size(); }
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Every key with its value as text, in key order (for the prefs command).
    virtual std::vector<std::pair<std::string, std::string>> List() = 0;
    // True once the store knows that what is written now will not outlive the game
    // (a read-only folder, a full disk, a file that could not be opened at all).
    virtual bool CannotKeepProgress() const { return false; }
};

}  // namespace blendrix
