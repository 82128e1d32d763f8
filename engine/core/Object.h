#pragma once
// Base of everything a handle can point at (scene objects and components).
#include "engine/core/ObjectId.h"

#include <cstdint>
#include <vector>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // False from the moment the object is destroyed, although its memory lives
    // until the end of the frame.
    bool alive() const { return alive_; }

    // Resolves an id; null when the object was destroyed or never existed.
    static Object* Find(ObjectId id);
    static size_t LiveCount();
    // How many objects have died so far: pointers resolved from handles stay good while it has not changed.
    static uint64_t DeathCount();

private:
    friend class World;
    // Makes every handle to this object read null at once.
    void MarkDead();

private:
    ObjectId id_;
    bool alive_ = true;
};

}  // namespace eng
