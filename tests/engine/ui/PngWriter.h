/*
 * Turns a block of pixels into a PNG file: WritePng builds the rows, wraps them in a zlib stream,
 * puts that into length-prefixed chunks closed by Crc32, and writes the result in one go. The
 * whole image is assembled in memory first.
 */
#pragma once
// A minimal PNG writer for test screenshots: RGBA8, no filtering, stored
// (uncompressed) deflate blocks. Rows are given top first.
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace vorn::test {

// The table is built on the first call and then reused. The inversions at entry and exit cancel
// between calls, so passing an earlier result as crc continues it over more data.
inline uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// The pixel data must hold at least width * height * 4 bytes. Returns false if, for example, the
// file cannot be opened.
inline bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaTopFirst) {
    const auto be32 = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
    };
    std::vector<uint8_t> raw;
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), rgbaTopFirst.begin() + static_cast<std::ptrdiff_t>(y * stride),
                   rgbaTopFirst.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
    }
    std::vector<uint8_t> z{0x78, 0x01};
    // The second condition lets an empty image in once, so that a final block is still written;
    // the loop then leaves through the break.
    for (size_t pos = 0; pos < raw.size() || raw.empty();) {
        // A stored block has a 16-bit length. A 540 x 960 image gives 960 * 2161 = 2074560 bytes,
        // hence 32 blocks.
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // Deflate wants the length low byte first, followed by its complement, unlike the
        // big-endian numbers elsewhere in the file.
        z.push_back(static_cast<uint8_t>(n)), z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n)), z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
        if (last) break;
    }
    uint32_t a = 1, b = 0;
    // Adler-32 of the uncompressed bytes, which ends the zlib stream.
    for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
    be32(z, (b << 16) | a);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        be32(png, static_cast<uint32_t>(data.size()));
        // The checksum covers the type and the data but not the length, so those two are joined
        // first.
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        be32(png, Crc32(body.data(), body.size()));
    };
    std::vector<uint8_t> ihdr;
    be32(ihdr, static_cast<uint32_t>(width));
    be32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk("IHDR", ihdr);
    chunk("IDAT", z);
    chunk("IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(f);
}

}  // namespace vorn::test
