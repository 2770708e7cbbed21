#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace blendrix {

// A record kept in a save file. Operations in slot order; the manager holds records by
// plain pointer, so a record leaves its group when it is destroyed.
class ISaveData {
public:
    virtual ~ISaveData();

    // The plain data to keep: one JSON object, a member per field in declaration order.
    virtual nlohmann::ordered_json GetData() = 0;
    // What GetData gave on an earlier save, or empty (no file, unreadable): empty must
    // leave the record in its default state.
    virtual void SetData(const std::string& data) = 0;
    // Calls RegisterMandatoryData or RegisterOptionalData with itself.
    virtual void RegisterSaveData() = 0;
    // Set by the record when it changes; cleared by the manager when it serialises it.
    virtual bool DataChanged() const = 0;
    virtual void SetDataChanged(bool changed) = 0;
};

}  // namespace blendrix
