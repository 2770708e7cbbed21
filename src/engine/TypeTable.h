#pragma once

#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <vector>

namespace engine {

// A value per type, looked up by the address of the type's name (the one executable
// holds each name once): an open-addressed table, so a lookup is a multiply, a shift
// and usually one compare, where std::unordered_map<std::type_index> hashes the name's
// characters and divides. For lookups made per component per scan, or per object per
// frame. Entries are never removed; a value reset to V{} reads as missing where the
// caller wants that. Main thread only.
template <class V>
class TypeTable {
public:
    // Null before the type has been given a value.
    V* Find(std::type_index type) {
        if (slots.empty())
            return nullptr;
        const void* key = type.name();
        for (size_t i = Home(key);; i = (i + 1) & (slots.size() - 1)) {
            Slot& s = slots[i];
            if (s.key == key)
                return &s.value;
            if (s.key == nullptr)
                return nullptr;
        }
    }
    const V* Find(std::type_index type) const { return const_cast<TypeTable*>(this)->Find(type); }

    void Set(std::type_index type, V value) {
        if ((count + 1) * 2 > slots.size())
            Grow();
        Place(type.name(), std::move(value));
    }

    template <class Fn>
    void ForEachValue(Fn&& fn) {
        for (Slot& s : slots) {
            if (s.key != nullptr)
                fn(s.value);
        }
    }

    void Clear() {
        slots.clear();
        count = 0;
        shift = 64;
    }

private:
    struct Slot {
        const void* key = nullptr;
        V value{};
    };

    size_t Home(const void* key) const {
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift);
    }

    void Place(const void* key, V value) {
        size_t i = Home(key);
        while (slots[i].key != nullptr && slots[i].key != key)
            i = (i + 1) & (slots.size() - 1);
        if (slots[i].key == nullptr)
            ++count;
        slots[i] = Slot{key, std::move(value)};
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(slots);
        slots.resize(old.empty() ? 32 : old.size() * 2);
        shift = 64;
        for (size_t n = slots.size(); n > 1; n >>= 1)
            --shift;
        count = 0;
        for (Slot& s : old) {
            if (s.key != nullptr)
                Place(s.key, std::move(s.value));
        }
    }

    std::vector<Slot> slots;  // a power of two long
    size_t count = 0;
    int shift = 64;
};

}  // namespace engine
