/*
 * Keeps the pictures in one static map, under names built from a counter that only goes up. The
 * first is "runtime:1", the next "runtime:2", and a removed name is not given out again.
 */
#include "engine/picture/RuntimeTextures.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {
struct Store {
    std::unordered_map<std::string, DecodedPicture> pictures;
    uint64_t next = 1;
};

Store& TheStore() {
    static Store store;
    return store;
}
}  // namespace

std::string RuntimeTextures::Add(DecodedPicture picture) {
    Store& store = TheStore();
    std::string name = PREFIX + std::to_string(store.next++);
    store.pictures.emplace(name, std::move(picture));
    return name;
}

// The pointer stays valid while other pictures come and go, since unordered_map does not move its
// elements, but not after this name is removed.
const DecodedPicture* RuntimeTextures::Find(const std::string& name) {
    const Store& store = TheStore();
    auto it = store.pictures.find(name);
    return it == store.pictures.end() ? nullptr : &it->second;
}

void RuntimeTextures::Remove(const std::string& name) {
    TheStore().pictures.erase(name);
}

bool RuntimeTextures::IsRuntimeName(const std::string& name) {
    return name.rfind(PREFIX, 0) == 0;
}

size_t RuntimeTextures::Count() {
    return TheStore().pictures.size();
}

}  // namespace engine
