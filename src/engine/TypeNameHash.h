#pragma once

#include <cstddef>
#include <functional>
#include <typeindex>

namespace engine {

// Hashes a type by the address of its name, which the one executable holds once per
// type, instead of by the name's characters as std::hash<std::type_index> does: the
// maps keyed by type (scene singletons, class-wide fields) are looked up every frame.
struct TypeNameHash {
    size_t operator()(std::type_index type) const noexcept {
        return std::hash<const void*>()(type.name());
    }
};

}  // namespace engine
