#pragma once
// Shader bodies of the 3D renderer. Graphics::shaderPrefix() supplies the
// version line, so each body compiles as GLSL ES 3.00 and as GLSL 3.30 core.
namespace eng::Shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kBlendVertex;
extern const char* const kBlendFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace eng::Shaders
