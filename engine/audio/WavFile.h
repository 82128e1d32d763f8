#pragma once
// 16-bit PCM WAV files: for checking synthesised sounds by ear or by tools,
// and for reading back what was written.
#include "engine/audio/AudioClip.h"

#include <string>

namespace eng {

class WavFile {
public:
    static bool Write(const AudioClip& clip, const std::string& path);
    // Null (and an error) when the file is missing or not 16-bit PCM.
    static AudioClipPtr Read(const std::string& path);
};

}  // namespace eng
