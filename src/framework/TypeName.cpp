#include "framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace blendrix {

namespace {
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

// Strips "a::b::" in front of the outermost name, ignoring any "::" inside template brackets.
std::string StripScopes(const std::string& full) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}
}  // namespace

std::string TypeName::Plain(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, FreeDeleter> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status));
    // Falls back to the mangled name, which still names the type uniquely.
    const std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    return StripScopes(full);
}

}  // namespace blendrix
