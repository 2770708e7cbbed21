#include "framework/JsonReader.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace blendrix {

namespace {

template <typename Json>
Json ParseLimited(std::string_view text, const std::string& what) {
    bool tooDeep = false;
    // The depth handed to the callback is the number of open containers around the
    // event; refusing a container here also keeps its contents from being built.
    const typename Json::parser_callback_t limit =
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, Json& /*parsed*/) {
            if (event != nlohmann::json::parse_event_t::object_start &&
                event != nlohmann::json::parse_event_t::array_start) {
                return true;
            }
            if (depth < JsonReader::MAX_DEPTH)
                return true;
            tooDeep = true;
            return false;
        };
    Json doc = Json::parse(text.begin(), text.end(), limit, false);
    if (tooDeep) {
        engine::Log::Warning(what + " nests deeper than " + std::to_string(JsonReader::MAX_DEPTH) +
                             " levels; ignored");
        return Json(nlohmann::json::value_t::discarded);
    }
    return doc;
}

}  // namespace

nlohmann::json JsonReader::Parse(std::string_view text, const std::string& what) {
    return ParseLimited<nlohmann::json>(text, what);
}

nlohmann::ordered_json JsonReader::ParseOrdered(std::string_view text, const std::string& what) {
    return ParseLimited<nlohmann::ordered_json>(text, what);
}

}  // namespace blendrix
