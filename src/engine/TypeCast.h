#pragma once

#include <typeinfo>
#include <unordered_map>

namespace engine {

// dynamic_cast for scans over many components: whether a dynamic type is a T is
// worked out once per type. Most components of a scan are not what it looks for,
// and each failing dynamic_cast walks the type's bases comparing names.
template <class T, class Base>
T* CachedCast(Base* p) {
    if (p == nullptr)
        return nullptr;
    // Never destroyed: a scene torn down by another static at exit still asks.
    static auto& isA = *new std::unordered_map<const std::type_info*, bool>();
    const std::type_info* type = &typeid(*p);
    auto it = isA.find(type);
    if (it == isA.end())
        it = isA.emplace(type, dynamic_cast<T*>(p) != nullptr).first;
    return it->second ? dynamic_cast<T*>(p) : nullptr;
}

}  // namespace engine
