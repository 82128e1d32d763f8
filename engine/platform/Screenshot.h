#pragma once
// Reads what is on screen (the default framebuffer) and saves it as PNG.
#include "engine/math/Types.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first, as PNG stores it

    // A pixel by screen coordinates: origin bottom-left, y up.
    Color At(int x, int y) const;
    bool empty() const { return width == 0 || height == 0; }
};

class Screenshot {
public:
    // The default framebuffer at the screen size; empty without a GL context.
    static ScreenImage ReadScreen();
    // Reads the screen and writes it to `path`, creating the folder.
    static bool Save(const std::filesystem::path& path, std::string* error = nullptr);
    // A name in `folder` like vorn-20240131-235959-123.png.
    static std::filesystem::path TimestampedPath(const std::filesystem::path& folder);
};

}  // namespace eng
