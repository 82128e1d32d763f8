#include "engine/core/Object.h"

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slots are reused through a free list; a reused slot gets a new generation so
// old handles to it read null.
struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null id
    std::vector<uint32_t> freeList;
    size_t live = 0;
    uint64_t deaths = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Object::Object() {
    Table& t = table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() { MarkDead(); }

void Object::MarkDead() {
    if (!alive_) return;
    alive_ = false;
    Table& t = table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    t.freeList.push_back(id_.index);
    --t.live;
    ++t.deaths;
}

Object* Object::Find(ObjectId id) {
    const Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return table().live; }

uint64_t Object::DeathCount() { return table().deaths; }

}  // namespace eng
