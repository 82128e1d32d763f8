#pragma once
// A minimal PNG writer: 8-bit RGBA, no filtering, zlib "stored" blocks (no
// compression), so it needs no library. Screenshots are small enough for that.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class Png {
public:
    // `rgba` holds width * height pixels, top row first.
    static std::vector<uint8_t> Encode(int width, int height, const uint8_t* rgba);
    static bool Write(const std::filesystem::path& path, int width, int height, const uint8_t* rgba,
                      std::string* error = nullptr);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
};

}  // namespace eng
