/*
 * Collects the visible graphics into batches of screen-pixel triangles and draws them with one GL
 * program. DrawAll creates the GL objects on first use, has BuildDrawList fill a list, and submits
 * it; BuildDrawList itself makes no GL calls. Textures are uploaded when a command binds them and
 * their version has changed. Each texture name carries the context generation it was made in, and
 * SetGlAvailable raises that generation, so names from an earlier context are neither bound nor
 * deleted.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiSystem.h"

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {
namespace {

// Plain globals: textures released during static destruction still read them safely.
bool gAvailable = false;
// Compared with the generation stored in each texture to tell whether its GL name still belongs to
// the current context.
uint32_t gGeneration = 0;
int gDrawCalls = 0;

// `ready` and `failed` are both false until DrawAll first tries to create the objects. A failure
// sticks until DestroyGl resets the struct.
struct GlState {
    bool ready = false;
    bool failed = false;
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0, white = 0;
    GLint uScreen = -1, uTex = -1;
};
GlState gGl;

// 20 bytes per vertex: position at offset 0, uv at 8 and colour at 16. The attribute pointers in
// CreateGl depend on this layout.
struct GpuVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

// Maps screen pixels to clip space with the origin at the bottom left: on a 1920 wide screen, x =
// 480 becomes 0.25 * 2 - 1 = -0.5.
constexpr const char* kVertex = R"(
in vec2 aPos;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex colour tints the texture; with the white texture bound, the colour comes out
// unchanged.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";

// The same shader text runs on desktop GL 3.3 core and GLES 3.0; only the prefix differs.
std::string Prefix() {
    // The version line has to come first in a shader, so it is put in front of the body. GLES has
    // no default float precision for fragment shaders, so one is declared.
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
}

GLuint Compile(GLenum type, const char* body) {
    const std::string source = Prefix() + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error("A UI shader failed to compile: {}", log);
        glDeleteShader(shader);
        // 0 is never a valid shader name, so CreateGl can test for it.
        return 0;
    }
    return shader;
}

bool CreateGl() {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    if (vs == 0 || fs == 0) return false;
    gGl.program = glCreateProgram();
    glAttachShader(gGl.program, vs);
    glAttachShader(gGl.program, fs);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    // They match the indices given to glVertexAttribPointer below.
    glBindAttribLocation(gGl.program, 0, "aPos");
    glBindAttribLocation(gGl.program, 1, "aUv");
    glBindAttribLocation(gGl.program, 2, "aColor");
    glLinkProgram(gGl.program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(gGl.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("The UI shader program failed to link");
        return false;
    }
    gGl.uScreen = glGetUniformLocation(gGl.program, "uScreen");
    gGl.uTex = glGetUniformLocation(gGl.program, "uTex");

    glGenVertexArrays(1, &gGl.vao);
    glGenBuffers(1, &gGl.vbo);
    glGenBuffers(1, &gGl.ibo);
    glBindVertexArray(gGl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gGl.vbo);
    // The vertex array remembers the element buffer binding, so binding the array in Submit is
    // enough to reach the index buffer. It does not remember the GL_ARRAY_BUFFER binding, which
    // Submit sets itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gGl.ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &gGl.white);
    glBindTexture(GL_TEXTURE_2D, gGl.white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return true;
}

// Deleting needs the context that made the objects, so it must still be current when
// SetGlAvailable(false) is called.
void DestroyGl() {
    if (gGl.ready) {
        glDeleteProgram(gGl.program);
        glDeleteVertexArrays(1, &gGl.vao);
        glDeleteBuffers(1, &gGl.vbo);
        glDeleteBuffers(1, &gGl.ibo);
        glDeleteTextures(1, &gGl.white);
    }
    // Also clears `failed`, so creation is tried again once GL is available.
    gGl = GlState{};
}

void BindTexture(const Texture* t) {
    if (t == nullptr) {
        glBindTexture(GL_TEXTURE_2D, gGl.white);
        return;
    }
    Texture::GpuState& s = t->gpu();
    // A name from another generation is replaced, not deleted, because it means nothing in this
    // context.
    if (s.name == 0 || s.generation != gGeneration) {
        glGenTextures(1, &s.name);
        s.generation = gGeneration;
        // Texture versions start at 1, so 0 forces the upload below.
        s.version = 0;
        glBindTexture(GL_TEXTURE_2D, s.name);
        // The default minifying filter expects mipmaps, and none are uploaded, so a filter without
        // them must be set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, s.name);
    if (s.version != t->version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Specifies the whole image again, so a texture whose size changed through Resize needs no
        // special case.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
        s.version = t->version();
    }
}

// Invisible and Submit share this rounding, so the alpha that is tested is the one sent: anything
// below 0.5 / 255 becomes 0.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// True when every vertex reaches the GPU with alpha 0: blending leaves each pixel as it was, so drawing it
// would only cost fill (the invisible full-screen touch surfaces are the case that matters).
bool Invisible(const UiMesh& mesh, float alpha) {
    return std::all_of(mesh.vertices.begin(), mesh.vertices.end(),
                       [alpha](const UiVertex& v) { return Byte(v.color.a * alpha) == 0; });
}

// Saves what the UI pass changes so the other passes find their state unchanged.
struct SavedState {
    GLboolean depth, cull, blend, scissor;
    GLint program, vao, arrayBuffer, texture, activeTexture;
    GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha;

    SavedState() {
        depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
        blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        // The active unit is read before switching to unit 0, because the texture binding saved
        // next belongs to unit 0, the one Submit uses.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    }
    ~SavedState() {
        const auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        set(GL_DEPTH_TEST, depth), set(GL_CULL_FACE, cull), set(GL_BLEND, blend), set(GL_SCISSOR_TEST, scissor);
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Unit 0 is still active here, so its texture goes back first and the active unit after
        // it.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
};

void Submit(const UiDrawList& list) {
    // Must come before the first state change; its destructor puts the saved state back when
    // Submit returns.
    const SavedState saved;
    const int w = Screen::width(), h = Screen::height();
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor so that an opaque target stays opaque: alpha 0.5 over
    // 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gGl.program);
    glUniform2f(gGl.uScreen, static_cast<float>(w), static_cast<float>(h));
    glUniform1i(gGl.uTex, 0);
    glBindVertexArray(gGl.vao);

    std::vector<GpuVertex> gpu;
    gpu.reserve(list.vertices.size());
    for (const UiVertex& v : list.vertices) {
        gpu.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y, Byte(v.color.r), Byte(v.color.g), Byte(v.color.b),
                       Byte(v.color.a)});
    }
    glBindBuffer(GL_ARRAY_BUFFER, gGl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.size() * sizeof(GpuVertex)), gpu.data(), GL_STREAM_DRAW);
    // Goes into the index buffer of the vertex array bound above, so that binding has to come
    // first.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    for (const UiDrawCommand& c : list.commands) {
        BindTexture(c.texture);
        if (c.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounds outwards so partly covered edge pixels are kept: a clip from 10.4 to 20.2
            // gives x0 = 10, x1 = 21 and a width of 11. The size is held at 0 or more because GL
            // rejects negative ones.
            const auto x0 = static_cast<GLint>(std::floor(c.clip.min.x)), y0 = static_cast<GLint>(std::floor(c.clip.min.y));
            const auto x1 = static_cast<GLint>(std::ceil(c.clip.max.x)), y1 = static_cast<GLint>(std::ceil(c.clip.max.y));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The last argument is a byte offset into the index buffer: firstIndex 6 starts at byte
        // 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
        ++gDrawCalls;
    }
    glBindVertexArray(0);
}

}  // namespace

void UiRenderer::SetGlAvailable(bool available) {
    // The GL objects go first, while the old context can still delete them.
    if (!available) DestroyGl();
    gAvailable = available;
    ++gGeneration;  // names made under another context are never reused
}

bool UiRenderer::glAvailable() { return gAvailable; }

int UiRenderer::lastDrawCalls() { return gDrawCalls; }

void UiRenderer::ReleaseTexture(uint32_t name, uint32_t generation) {
    // Texture destructors may call this at any time, even without a context. A name of 0 was never
    // uploaded, and one from another generation could by now belong to a different texture.
    if (name == 0 || !gAvailable || generation != gGeneration || SDL_GL_GetCurrentContext() == nullptr) return;
    const GLuint n = name;
    glDeleteTextures(1, &n);
}

void UiRenderer::BuildDrawList(UiDrawList& out) {
    out.Clear();
    UiSystem::UpdateLayout();
    // Remembers how tall a texture was when a graphic's vertices were added, for the correction
    // after the loop.
    struct Stamp {
        const Texture* texture;
        int height;
        size_t first, count;
    };
    std::vector<Stamp> stamps;
    UiMesh mesh;
    UiSystem::ForEachGraphic([&](const UiSystem::Visit& v) {
        if (v.alpha <= 0 || (v.clipped && v.clip.empty())) return;
        mesh.Clear();
        v.graphic.Populate(mesh);
        // Leaving here on empty indices also means the mesh has a first vertex for the snapping
        // below.
        if (mesh.indices.empty() || Invisible(mesh, v.alpha)) return;
        const Texture* texture = v.graphic.texture();
        const Mat4& m = v.graphic.transform().localToWorldMatrix();
        Vec2 snap(0);
        // The whole text moves by one offset taken from its first vertex, so the spacing between
        // glyphs stays the same: a first x of 100.3 shifts everything by -0.3.
        if (dynamic_cast<const Text*>(&v.graphic) != nullptr) {
            const Vec2 p(m * Vec4(mesh.vertices.front().position, 0, 1));
            snap = glm::round(p) - p;  // glyph bitmaps land on whole pixels
        }
        const auto base = static_cast<uint32_t>(out.vertices.size());
        for (const UiVertex& vert : mesh.vertices) {
            Color c = vert.color;
            c.a *= v.alpha;
            out.vertices.push_back({Vec2(m * Vec4(vert.position, 0, 1)) + snap, vert.uv, c});
        }
        if (texture != nullptr) stamps.push_back({texture, texture->height(), base, mesh.vertices.size()});
        const auto first = static_cast<uint32_t>(out.indices.size());
        for (uint32_t i : mesh.indices) out.indices.push_back(base + i);
        // Only the last command can be extended, which keeps the drawing order. Textures A, A, B
        // make two commands, but A, B, A make three. The new indices directly follow those of the
        // last command, so raising its count is enough.
        UiDrawCommand* last = out.commands.empty() ? nullptr : &out.commands.back();
        const bool sameClip = last != nullptr && last->clipped == v.clipped &&
                              (!v.clipped || (last->clip.min == v.clip.min && last->clip.max == v.clip.max));
        if (last != nullptr && last->texture == texture && sameClip) {
            last->indexCount += static_cast<uint32_t>(mesh.indices.size());
        } else {
            out.commands.push_back({texture, v.clipped, v.clip, first, static_cast<uint32_t>(mesh.indices.size())});
        }
    });
    // A glyph atlas that grew while later texts were built keeps its rows: rescale v.
    for (const Stamp& s : stamps) {
        if (s.texture->height() == s.height) continue;
        // A row keeps its index while the height grows, so v shrinks by the ratio: from 256 to
        // 512, k = 0.5 and v = 0.8 becomes 0.4. Only v is corrected, so the width must stay the
        // same while the list is built.
        const float k = static_cast<float>(s.height) / static_cast<float>(s.texture->height());
        for (size_t i = s.first; i < s.first + s.count; ++i) out.vertices[i].uv.y *= k;
    }
}

void UiRenderer::DrawAll() {
    gDrawCalls = 0;
    if (!gAvailable || gGl.failed) return;
    if (!gGl.ready) {
        gGl.ready = CreateGl();
        // Remembered so that a broken shader is compiled and logged once, not on each frame.
        gGl.failed = !gGl.ready;
        if (gGl.failed) return;
    }
    // Static so that its vectors keep their capacity from frame to frame.
    static UiDrawList list;
    BuildDrawList(list);
    if (!list.commands.empty()) Submit(list);
}

}  // namespace eng
