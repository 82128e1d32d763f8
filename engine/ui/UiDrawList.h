#pragma once
// Every canvas of a frame as batches: screen-pixel vertices, and commands that
// each draw a run of indices with one texture and one clip rectangle.
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace eng {

class Texture;

struct UiDrawCommand {
    const Texture* texture = nullptr;  // null: plain white
    bool clipped = false;
    UiRect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace eng
