#include "engine/render/Shaders.h"

namespace eng::Shaders {

// Attribute locations: 0 position, 1 normal, 2 colour, 3 outline normal;
// per instance 4..7 model matrix columns, 8 colour, 9 emission (outline width in x).

#define VORN_INSTANCE_INPUTS                  \
    "layout(location = 4) in vec4 iModel0;\n" \
    "layout(location = 5) in vec4 iModel1;\n" \
    "layout(location = 6) in vec4 iModel2;\n" \
    "layout(location = 7) in vec4 iModel3;\n" \
    "layout(location = 8) in vec4 iColor;\n"  \
    "layout(location = 9) in vec4 iEmission;\n"

#define VORN_FOG                                                                         \
    "uniform vec3 uFogColor;\n"                                                          \
    "uniform vec3 uFog;\n" /* start, end, 1 when on */                                   \
    "vec3 ApplyFog(vec3 color, float distance) {\n"                                      \
    "    float f = clamp((distance - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);\n" \
    "    return mix(color, uFogColor, f * uFog.z);\n"                                    \
    "}\n"

// Faceted lighting, worked out once per triangle: the face normal sits on the
// triangle's last corner (FlatFaces) and the light goes to the pixels flat.
// The normal is turned towards the camera, as two-sided faces need; every
// point of a flat face lies on the same side, so one corner decides. Normals
// follow the model by its cofactor matrix, right under any scale.
const char* const kLitVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aFaceNormal;\n"
    "layout(location = 2) in vec4 aColor;\n" VORN_INSTANCE_INPUTS
    "uniform mat4 uViewProjection;\n"
    "uniform vec3 uCameraPosition;\n"
    "uniform vec3 uLightDirection;\n"
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n"
    "out vec4 vColor;\n"
    "flat out vec3 vLight;\n"
    "flat out vec3 vEmission;\n"
    "#ifdef VORN_LIT_FOG\n"
    "out vec3 vToCamera;\n"
    "#endif\n"
    "void main() {\n"
    "    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);\n"
    "    vec3 toCamera = uCameraPosition - world.xyz;\n"
    "    vec3 x = iModel0.xyz, y = iModel1.xyz, z = iModel2.xyz;\n"
    "    vec3 n = cross(y, z) * aFaceNormal.x + cross(z, x) * aFaceNormal.y + cross(x, y) * aFaceNormal.z;\n"
    "    n *= inversesqrt(max(dot(n, n), 1e-30));\n"
    "    if (dot(n, toCamera) < 0.0) n = -n;\n"
    "    vLight = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);\n"
    "    vColor = aColor * iColor;\n"
    "    vEmission = iEmission.rgb;\n"
    "#ifdef VORN_LIT_FOG\n"
    "    vToCamera = toCamera;\n"
    "#endif\n"
    "    gl_Position = uViewProjection * world;\n"
    "}\n";

// Without fog (VORN_LIT_FOG undefined) a pixel only mixes its colour and light.
const char* const kLitFragment =
    "in vec4 vColor;\n"
    "flat in vec3 vLight;\n"
    "flat in vec3 vEmission;\n"
    "out vec4 fragColor;\n"
    "#ifdef VORN_LIT_FOG\n"
    "in vec3 vToCamera;\n" VORN_FOG
    "#endif\n"
    "void main() {\n"
    "    vec3 color = vColor.rgb * vLight + vEmission;\n"
    "#ifdef VORN_LIT_FOG\n"
    "    color = ApplyFog(color, length(vToCamera));\n"
    "#endif\n"
    "    fragColor = vec4(color, vColor.a);\n"
    "}\n";

const char* const kBlendVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "uniform mat4 uViewProjection;\n"
    "uniform vec3 uCameraPosition;\n"
    "out vec4 vColor;\n"
    "out float vDistance;\n"
    "void main() {\n"
    "    vColor = aColor;\n"
    "    vDistance = length(uCameraPosition - aPosition);\n"
    "    gl_Position = uViewProjection * vec4(aPosition, 1.0);\n"
    "}\n";

const char* const kBlendFragment =
    "in vec4 vColor;\n"
    "in float vDistance;\n" VORN_FOG
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    fragColor = vec4(ApplyFog(vColor.rgb, vDistance), vColor.a);\n"
    "}\n";

// Pushes each vertex out along its shared normal by a width in pixels,
// measured on screen so the ring is as wide near and far.
const char* const kOutlineVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 3) in vec3 aOutlineNormal;\n" VORN_INSTANCE_INPUTS
    "uniform mat4 uViewProjection;\n"
    "uniform vec2 uViewportSize;\n"
    "uniform float uWidthScale;\n"
    "out vec4 vColor;\n"
    "void main() {\n"
    "    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "    vec4 clip = uViewProjection * model * vec4(aPosition, 1.0);\n"
    "    vec4 clipNormal = uViewProjection * vec4(mat3(model) * aOutlineNormal, 0.0);\n"
    "    vec2 pixels = clipNormal.xy * uViewportSize;\n"
    "    float len = length(pixels);\n"
    "    if (len > 1e-6) {\n"
    "        clip.xy += pixels / len * (iEmission.x * uWidthScale * 2.0) / uViewportSize * clip.w;\n"
    "    }\n"
    "    vColor = iColor;\n"
    "    gl_Position = clip;\n"
    "}\n";

const char* const kOutlineFragment =
    "in vec4 vColor;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vColor; }\n";

// The part of the viewport above the horizon (SkyArea) at the far plane,
// drawn after the opaque meshes so the depth test skips the pixels they cover.
// The view ray is affine in screen space, so the vertices work it out and the
// pixels only normalise it. The colour runs from the horizon to the zenith.
const char* const kSkyVertex =
    "layout(location = 0) in vec2 aCorner;\n"
    "uniform mat4 uInverseViewProjection;\n"
    "out vec3 vRay;\n"
    "void main() {\n"
    "    vec4 nearPoint = uInverseViewProjection * vec4(aCorner, -1.0, 1.0);\n"
    "    vec4 farPoint = uInverseViewProjection * vec4(aCorner, 1.0, 1.0);\n"
    "    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;\n"
    "    gl_Position = vec4(aCorner, 1.0, 1.0);\n"
    "}\n";

const char* const kSkyFragment =
    "in vec3 vRay;\n"
    "uniform vec3 uSkyColor;\n"
    "uniform vec3 uHorizonColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    float t = sqrt(clamp(vRay.y * inversesqrt(dot(vRay, vRay)) * 1.5, 0.0, 1.0));\n"
    "    fragColor = vec4(mix(uHorizonColor, uSkyColor, t), 1.0);\n"
    "}\n";

#undef VORN_INSTANCE_INPUTS
#undef VORN_FOG

}  // namespace eng::Shaders
