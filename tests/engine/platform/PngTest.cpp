// The PNG writer: checksums against published values, and a decode of the
// stored-block stream back to the pixels.
#include "engine/platform/Png.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Big-endian, as PNG chunk fields and the zlib trailer are: 00 00 01 2C reads as 300. The caller
// must make sure four bytes exist from `at`.
uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

struct Decoded {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Walks the chunks (checking each CRC) and undoes the stored deflate blocks.
Decoded Decode(const std::vector<uint8_t>& png) {
    Decoded out;
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    std::vector<uint8_t> zlib;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, which is why each turn
    // advances by 12 plus the length.
    for (size_t at = 8; at < png.size();) {
        const uint32_t length = ReadU32(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        // The CRC covers the type and the data but not the length field.
        EXPECT_EQ(ReadU32(png, at + 8 + length), eng::Png::Crc32(png.data() + at + 4, length + 4)) << type;
        const auto data = png.begin() + static_cast<long>(at) + 8;
        if (type == "IHDR") {
            out.width = ReadU32(png, at + 8);
            out.height = ReadU32(png, at + 12);
            EXPECT_EQ(png[at + 16], 8);  // bit depth
            EXPECT_EQ(png[at + 17], 6);  // RGBA
        }
        // The payloads are joined before decoding, because all IDAT chunks together form one zlib
        // stream.
        if (type == "IDAT") zlib.insert(zlib.end(), data, data + length);
        at += 12 + length;
    }
    std::vector<uint8_t> raw;
    // Skips the two-byte zlib header.
    size_t at = 2;
    for (bool last = false; !last;) {
        last = zlib[at] & 1;
        EXPECT_EQ(zlib[at] >> 1, 0) << "stored block";
        // Block lengths are little-endian, unlike the chunk fields, and are followed by their
        // ones' complement as a check.
        const size_t n = zlib[at + 1] | zlib[at + 2] << 8;
        EXPECT_EQ(n ^ 0xffffu, size_t(zlib[at + 3] | zlib[at + 4] << 8));
        raw.insert(raw.end(), zlib.begin() + static_cast<long>(at) + 5, zlib.begin() + static_cast<long>(at + 5 + n));
        at += 5 + n;
    }
    // `at` now stands just past the last block, at the checksum of the uncompressed bytes, filter
    // bytes included.
    EXPECT_EQ(ReadU32(zlib, at), eng::Png::Adler32(raw.data(), raw.size()));
    // Each row in `raw` has one filter byte in front. For a 3x2 image the row is 12 bytes and the
    // stride 13, so row 1 is copied from bytes 14 to 25.
    const size_t row = out.width * 4;
    for (uint32_t y = 0; y < out.height; ++y) {
        EXPECT_EQ(raw[y * (row + 1)], 0) << "filter byte";
        out.rgba.insert(out.rgba.end(), raw.begin() + static_cast<long>(y * (row + 1) + 1),
                        raw.begin() + static_cast<long>((y + 1) * (row + 1)));
    }
    return out;
}

TEST(PngTest, ChecksumsMatchKnownValues) {
    const std::string iend = "IEND", wiki = "Wikipedia";
    EXPECT_EQ(eng::Png::Crc32(reinterpret_cast<const uint8_t*>(iend.data()), iend.size()), 0xAE426082u);
    EXPECT_EQ(eng::Png::Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
}

TEST(PngTest, EncodedImagesDecodeToTheSamePixels) {
    struct Case {
        int width, height;
    };
    // The large one spans several 64 KiB stored blocks.
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{300, 200}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        std::vector<uint8_t> rgba(static_cast<size_t>(c.width * c.height * 4));
        // `i * 7` alone repeats every 256 bytes; the `i / 13` term breaks that, so misplaced data
        // is less likely to compare equal.
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 13);
        const Decoded d = Decode(eng::Png::Encode(c.width, c.height, rgba.data()));
        EXPECT_EQ(d.width, static_cast<uint32_t>(c.width));
        EXPECT_EQ(d.height, static_cast<uint32_t>(c.height));
        EXPECT_EQ(d.rgba, rgba);
    }
}

TEST(PngTest, WriteReportsAnUnwritablePath) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    std::string error;
    EXPECT_FALSE(eng::Png::Write("/nonexistent-folder/x.png", 1, 1, pixel, &error));
    // The message must name the path that failed.
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

}  // namespace
