/*
 * Encodes RGBA pixels as a PNG without compressing them, and writes it to disk. Encode emits the
 * signature and then three chunks, each framed by PutChunk with its length and CRC. The pixel rows
 * pass through ImageData, which wraps them in a zlib stream closed by an Adler-32 sum. The
 * caller's buffer must hold width * height * 4 bytes, with rows tightly packed.
 */
#include "engine/platform/Png.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace eng {
namespace {

// A stored block gives its length in 16 bits.
constexpr size_t kMaxStoredBlock = 65535;

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // Runs one byte through the reflected CRC-32 polynomial bit by bit. For 128, seven
            // shifts leave 1, and the eighth yields 0xedb88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                           static_cast<uint8_t>(v)});
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers type and data but not the length. An index is kept because the inserts may
    // move the buffer.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Png::Crc32(out.data() + typeAt, 4 + data.size()));
}

// Rows prefixed by filter type 0, wrapped in a zlib stream of stored blocks.
std::vector<uint8_t> ImageData(int width, int height, const uint8_t* rgba) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* row = rgba + static_cast<size_t>(y) * rowBytes;
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // zlib header: deflate with a 32 KB window, then a byte that makes the pair divisible by 31.
    std::vector<uint8_t> z{0x78, 0x01};
    size_t at = 0;
    // Runs at least once, since even an empty stream needs a final block. 70000 bytes make blocks
    // of 65535 and 4465.
    do {
        const size_t n = std::min(kMaxStoredBlock, raw.size() - at);
        const bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        // The length and its complement are little-endian, unlike the big-endian numbers PutU32
        // writes.
        z.insert(z.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(~n),
                           static_cast<uint8_t>(~n >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    PutU32(z, Png::Adler32(raw.data(), raw.size()));
    return z;
}

}  // namespace

// Inverting on entry and exit lets a result be passed back as `crc` to continue over more data; 0
// starts afresh.
uint32_t Png::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = CrcTable()[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
    return ~crc;
}

uint32_t Png::Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xffffu, b = adler >> 16;
    for (size_t i = 0; i < size; ++i) {
        // 65521 is the largest prime below 65536, so both sums fit in 16 bits.
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> Png::Encode(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", ImageData(width, height, rgba));
    PutChunk(out, "IEND", {});
    return out;
}

bool Png::Write(const std::filesystem::path& path, int width, int height, const uint8_t* rgba, std::string* error) {
    const std::vector<uint8_t> bytes = Encode(width, height, rgba);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open as well as a failed write, because either leaves the stream in a
    // failed state.
    if (!file) {
        if (error) *error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace eng
