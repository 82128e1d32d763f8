#pragma once
// One linked shader program, compiled with the context's version prefix.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace eng {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's message in `error`.
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error);
    void Use() const;
    int Uniform(const char* name);  // cached; -1 when the program has no such uniform
    uint32_t id() const { return program_; }

private:
    uint32_t program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace eng
