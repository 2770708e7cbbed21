#pragma once

#include <string>
#include <typeinfo>

namespace blendrix {

// Readable class names for scene objects the framework creates ("[@AdsManager]").
class TypeName {
public:
    // The class name without namespaces or enclosing classes: "blendrix::ads::AdsManager"
    // gives "AdsManager". Template arguments are kept as the compiler spells them.
    static std::string Plain(const std::type_info& type);

    template <class T>
    static std::string Of() {
        return Plain(typeid(T));
    }
};

}  // namespace blendrix
