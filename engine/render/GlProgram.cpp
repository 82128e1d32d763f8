/*
 * Turns a vertex and a fragment body into one linked GL program and looks up its uniforms by name.
 * Build runs both bodies through Compile, links them and passes the first failure back as text,
 * which InfoLog reads from either kind of object. Use and Uniform work on the program that Build
 * left, so Build has to succeed first.
 */
#include "engine/render/GlProgram.h"

#include "engine/render/Graphics.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace eng {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL counts the closing NUL in the length and gives 0 when there is no log, so at least one
    // zeroed byte keeps the string conversion below valid.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return std::string(log.data());
}

GLuint Compile(GLenum type, const char* body, std::string& error) {
    // GL joins the strings in order. The prefix leads because #version must come before any other
    // code, so a body must not carry its own.
    const char* sources[] = {Graphics::shaderPrefix(), body};
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0 && Graphics::available()) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error) {
    std::string message;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, message);
    // Skipped when the vertex shader failed, so the message stays that of the first error.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentBody, message) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string("shader '") + name + "' does not compile: " + message;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string("shader '") + name + "' does not link: " + InfoLog(program_, true);
        return false;
    }
    return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

int GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int location = glGetUniformLocation(program_, name);
    // A -1 is stored too, so a missing name asks GL just once.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace eng
