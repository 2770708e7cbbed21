/*
 * Compares two sources of remote values: the defaults the game registers with its config service
 * and the rows of RemoteValueTable. A recording service takes the place of the real one, a manager
 * component is added to make the game register its defaults, and the two lists are then walked
 * side by side by index.
 */
#include "services/RemoteValueTable.h"

#include <cstdlib>

#include "platform/RemoteConfigService.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "support/EngineFixture.h"

using namespace blendrix;

namespace {

// Keeps the defaults the game registers; fetches nothing.
class DefaultsRecorder : public RemoteConfigService {
public:
    void SetDefaults(const Defaults& values) override {
        for (const auto& [key, value] : values)
            defaults.emplace_back(key, value.StringValue());
    }
    // Answers inside the call and with a failure, so the registered defaults are all the game has
    // to go on.
    void FetchAsync(int, FetchDone onDone) override { onDone(FetchStatus::Faulted); }
    bool Activate() override { return false; }
    RemoteValue GetValue(const std::string&) const override { return RemoteValue(); }

    std::vector<std::pair<std::string, std::string>> defaults;
};

}  // namespace

class RemoteValueTableTest : public EngineFixture {};

// The operator's checks and the game read one table: it must hold every value the game
// registers, in the same order, with the same default, and each default must pass its rule.
TEST_F(RemoteValueTableTest, HoldsEveryValueTheGameRegistersWithItsDefault) {
    auto recorder = std::make_unique<DefaultsRecorder>();
    // The service takes ownership on the next line; this raw pointer is what the test keeps for
    // reading the record afterwards.
    DefaultsRecorder* seen = recorder.get();
    FirebaseRemoteConfigMgr::UseService(std::move(recorder));
    Make("RemoteConfig")->AddComponent<FirebaseRemoteConfigMgr>();
    // Stops here on a mismatch, as the loop indexes both lists with one counter. Defaults
    // registered twice would also show up as a longer list.
    ASSERT_EQ(seen->defaults.size(), RemoteValueTable::VALUES.size());
    for (std::size_t i = 0; i < RemoteValueTable::VALUES.size(); ++i) {
        const RemoteValueRule& rule = RemoteValueTable::VALUES[i];
        const auto& [key, registered] = seen->defaults[i];
        SCOPED_TRACE(key);
        EXPECT_EQ(rule.key, key);
        std::string error;
        const auto fromTable = RemoteValueTable::Check(rule, rule.defaultText, error);
        ASSERT_TRUE(fromTable) << error;
        switch (rule.type) {
            case RemoteValueType::Integer:
                // Compared as numbers, so "5" and "5.0" count as the same default.
                EXPECT_EQ(std::strtod(registered.c_str(), nullptr),
                          static_cast<double>(fromTable->integer));
                break;
            case RemoteValueType::Real:
                EXPECT_EQ(std::strtod(registered.c_str(), nullptr), fromTable->real);
                break;
            case RemoteValueType::Bool:
                EXPECT_EQ(registered, fromTable->boolean ? "true" : "false");
                break;
            case RemoteValueType::Text:
                EXPECT_EQ(registered, fromTable->text);
                break;
        }
    }
}
