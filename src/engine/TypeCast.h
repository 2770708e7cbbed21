#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/TypeTable.h"

namespace engine {

// dynamic_cast for scans over many components: whether a dynamic type is a T, and where
// its T part lies from the Base part, is worked out once per type. Most components of a
// scan are not what it looks for, and each failing dynamic_cast walks the type's bases
// comparing names; a succeeding one walks them too. The distance between the two parts
// is the same for every object of one complete type.
template <class T, class Base>
T* CachedCast(Base* p) {
    if (p == nullptr)
        return nullptr;
    constexpr std::ptrdiff_t NOT_A_T = PTRDIFF_MIN;
    // Never destroyed: a scene torn down by another static at exit still asks.
    static auto& offsets = *new TypeTable<std::ptrdiff_t>();
    const std::type_index type(typeid(*p));
    using Byte = std::conditional_t<std::is_const_v<Base>, const char, char>;
    if (const std::ptrdiff_t* known = offsets.Find(type)) {
        if (*known == NOT_A_T)
            return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + *known);
    }
    T* t = dynamic_cast<T*>(p);
    offsets.Set(type, t == nullptr ? NOT_A_T
                                   : reinterpret_cast<const volatile char*>(t) -
                                         reinterpret_cast<const volatile char*>(p));
    return t;
}

}  // namespace engine
