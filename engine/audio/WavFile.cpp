/*
 * Converts clips to and from 16-bit PCM WAV, with numbers stored low byte first whatever the
 * host's own order. Write puts out a fixed 44-byte header and then the samples; Read loads the
 * whole file and walks its chunks until it meets a data chunk that follows a usable format chunk.
 * Both scale by 32767, so samples within [-1, 1] come back changed only by rounding.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace eng {
namespace {

void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The caller must have checked that the bytes exist. Going through unsigned char matters where
// char is signed: 0xFF would otherwise widen to 0xFFFFFFFF and swamp the higher bytes.
uint32_t Get(const std::vector<char>& bytes, size_t at, int size) {
    uint32_t v = 0;
    for (int i = 0; i < size; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

}  // namespace

bool WavFile::Write(const AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        Log::Error("Cannot write the sound '{}' to {}", clip.name(), path);
        return false;
    }
    const auto channels = static_cast<uint16_t>(clip.channels());
    const auto dataBytes = static_cast<uint32_t>(clip.data().size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, static_cast<uint32_t>(clip.frequency()));
    // Bytes per second: 48000 Hz in stereo gives 192000.
    Put32(out, static_cast<uint32_t>(clip.frequency()) * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : clip.data()) {
        // Clamping first keeps loud samples from wrapping round in 16 bits; -1 becomes -32767, so
        // -32768 is never written.
        const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return static_cast<bool>(out);
}

AudioClipPtr WavFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened reads as empty and is turned away here too.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        Log::Error("{} is not a WAV file", path);
        return nullptr;
    }
    int channels = 0, rate = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = Get(bytes, at + 4, 4);
        const size_t body = at + 8;
        // A chunk that claims more bytes than remain ends the search, which keeps the reads below
        // in bounds.
        if (body + size > bytes.size()) break;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            channels = static_cast<int>(Get(bytes, body + 2, 2));
            rate = static_cast<int>(Get(bytes, body + 4, 4));
            bits = static_cast<int>(Get(bytes, body + 14, 2));
            // Zero bits makes the data branch refuse any format but plain PCM.
            if (Get(bytes, body, 2) != 1) bits = 0;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && bits == 16 && (channels == 1 || channels == 2)) {
            std::vector<float> samples(size / 2);
            for (size_t i = 0; i < samples.size(); ++i) {
                samples[i] = static_cast<float>(static_cast<int16_t>(Get(bytes, body + 2 * i, 2))) / 32767.0f;
            }
            return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), channels, rate,
                                               std::move(samples));
        }
        // Chunks start on even offsets, so a 5-byte body is followed by one padding byte.
        at = body + size + (size & 1);
    }
    Log::Error("{} is not a 16-bit PCM WAV file", path);
    return nullptr;
}

}  // namespace eng
