#pragma once
// Whether a GL context exists and which kind. Only the window backend creates
// one; headless runs never do, and everything that would touch GL checks here.
#include <cstdint>

namespace eng {

class Graphics {
public:
    static bool available();
    static bool isGles();
    // Prepended to every shader so one source compiles on GLES 3.0 and GL 3.3 core.
    static const char* shaderPrefix();
    // Bumped for each new context, so GL names from an old one are never deleted in a new one.
    static uint32_t contextGeneration();

    // The backend's side.
    static void ContextCreated(bool gles);
    static void ContextDestroyed();
};

}  // namespace eng
