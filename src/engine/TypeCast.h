#pragma once

#include <typeindex>
#include <typeinfo>

#include "engine/TypeTable.h"

namespace engine {

// dynamic_cast for scans over many components: whether a dynamic type is a T is
// worked out once per type. Most components of a scan are not what it looks for,
// and each failing dynamic_cast walks the type's bases comparing names.
template <class T, class Base>
T* CachedCast(Base* p) {
    if (p == nullptr)
        return nullptr;
    // Never destroyed: a scene torn down by another static at exit still asks.
    static auto& isA = *new TypeTable<bool>();
    const std::type_index type(typeid(*p));
    const bool* known = isA.Find(type);
    const bool yes = known != nullptr ? *known : dynamic_cast<T*>(p) != nullptr;
    if (known == nullptr)
        isA.Set(type, yes);
    return yes ? dynamic_cast<T*>(p) : nullptr;
}

}  // namespace engine
