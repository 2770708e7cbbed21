/*
 * Stands in for the analytics service and turns its calls into text that a test can compare.
 * Events, user id, properties and the collection switch share one list, so their order can be
 * checked too. Dependency checks are not recorded there but kept as callbacks.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/AnalyticsService.h"

// Remembers every call as one line ("event NAME k=v ...", "property NAME=VALUE"); the start-up
// check waits until the test ends it with Finish, from any thread.
class RecordingAnalytics final : public blendrix::AnalyticsService {
public:
    std::vector<std::string> lines;
    // Grows only with events, so its index counts events and does not match an index into `lines`.
    std::vector<std::vector<blendrix::AnalyticsParameter>> parameters;  // per event
    std::vector<CheckDone> pending;

    void CheckDependencies(CheckDone done) override { pending.push_back(std::move(done)); }
    void Finish(blendrix::DependencyStatus status) {
        std::vector<CheckDone> all;
        // Swapped out first, so a callback that asks for another check does not disturb the loop;
        // the new one waits for the next Finish.
        all.swap(pending);
        for (CheckDone& done : all)
            done(status);
    }
    void LogEvent(const std::string& name) override { LogEvent(name, {}); }
    void LogEvent(const std::string& name,
                  const std::vector<blendrix::AnalyticsParameter>& params) override {
        std::string line = "event " + name;
        for (const auto& p : params) {
            line += " " + p.name + "=";
            // The suffix keeps types apart: an integer 3 reads "3i", a double 2.5 reads
            // "2.500000d", and the string "3" stays bare.
            if (const auto* s = std::get_if<std::string>(&p.value))
                line += *s;
            else if (const auto* i = std::get_if<int64_t>(&p.value))
                line += std::to_string(*i) + "i";
            else
                line += std::to_string(std::get<double>(p.value)) + "d";
        }
        lines.push_back(line);
        parameters.push_back(params);
    }
    void SetUserId(const std::string& id) override { lines.push_back("user " + id); }
    void SetAnalyticsCollectionEnabled(bool on) override {
        lines.push_back(std::string("collection ") + (on ? "on" : "off"));
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        lines.push_back("property " + name + "=" + value);
    }

    bool Has(const std::string& line) const {
        for (const auto& l : lines) {
            if (l == line)
                return true;
        }
        return false;
    }
};
