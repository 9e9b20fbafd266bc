#pragma once
// GLSL 330 core sources of the renderer's programs. Kept small: llvmpipe runs them on the
// CPU for every pixel.

namespace fd::detail {

// Lighting is worked out per vertex and held flat across each triangle: the look is faceted on
// purpose, and llvmpipe sets up far fewer interpolants per triangle, which is where its time goes.
// COLOUR_INTERPOLATION may be defined as smooth to blend the light across each triangle instead.
inline constexpr const char* kMeshVertexShader = R"(#version 330 core
#ifndef COLOUR_INTERPOLATION
#define COLOUR_INTERPOLATION flat
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColour;
layout(location = 8) in vec3 iEmissive;
layout(location = 9) in vec2 iUvScale;
// A colour per vertex (a model's parts merged into one); white where a mesh has none.
layout(location = 10) in vec4 aColour;
uniform mat4 uViewProjection;
uniform mat4 uSunViewProjection;
uniform float uSunNormalOffset;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
// The eye depth where the sun's shadow ends (y) and the side of it this program keeps (x: +1 the
// near side, -1 the far side, 0 all of it). A shape reaching across it is drawn twice, by the
// shadowed program on the near side and by the one without lookups beyond.
uniform vec2 uShadowSplit;
out vec2 vUv;
out vec3 vShadowCoord;
out float vEyeDepth;
COLOUR_INTERPOLATION out vec4 vColour;
COLOUR_INTERPOLATION out vec3 vSunlit;
flat out vec3 vEmissive;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    // Clip w is the eye depth under a perspective projection.
    vEyeDepth = gl_Position.w;
    // The sides overlap by a hundredth of the end, where both draw the same colour (the shadow
    // is gone by then), so that no crack opens between their clipped edges.
    gl_ClipDistance[0] = uShadowSplit.x * (uShadowSplit.y - gl_Position.w) + abs(uShadowSplit.x) * 0.01 * uShadowSplit.y;
    // For a model of rotation and scale, M * (n / s^2) is the inverse-transpose normal, without
    // an inverse per vertex or a normal matrix per instance.
    mat3 linear = mat3(model);
    vec3 squared = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vec3 n = normalize(linear * (aNormal / max(squared, vec3(1e-12))));
    // Looked up a little off the surface along its normal, so a face the sun grazes does not
    // shadow itself in stripes.
    vShadowCoord = (uSunViewProjection * (world + vec4(n * uSunNormalOffset, 0.0))).xyz;
    // Ambient brighter from above than below gives shapes their volume, and the sky across from
    // the sun lifts the sides turned away from it, so a wall in its own shade still reads as a
    // wall (cast shadows keep the plain ambient); the sun's part is kept apart so that the shadow
    // map can take it away pixel by pixel.
    vec3 albedo = iColour.rgb * aColour.rgb;
    float sky = 0.8 + 0.2 * n.y + 0.9 * max(dot(n, -vec3(uToLight.x, 0.0, uToLight.z)), 0.0);
    vColour = vec4(albedo * uAmbient * sky, iColour.a * aColour.a);
    vSunlit = albedo * uLightColour * max(dot(n, uToLight), 0.0);
    vEmissive = iEmissive;
    if (iUvScale.x < 0.0) {
        // Metres per repeat: each face is mapped by the two axes it spans, at their real length.
        vec3 metres = aPosition * sqrt(squared);
        vec3 across = abs(aNormal);
        vec2 plane = across.y > 0.5 ? metres.xz : (across.x > 0.5 ? metres.zy : metres.xy);
        vUv = plane / -iUvScale.x;
    } else {
        vUv = aUv * iUvScale;
    }
}
)";

// Both mesh fragment shaders are compiled withSunLight() (detail/sun_light_glsl.h).
inline constexpr const char* kMeshFragmentShader = R"(#version 330 core
#ifndef COLOUR_INTERPOLATION
#define COLOUR_INTERPOLATION flat
#endif
in vec2 vUv;
in vec3 vShadowCoord;
COLOUR_INTERPOLATION in vec4 vColour;
COLOUR_INTERPOLATION in vec3 vSunlit;
flat in vec3 vEmissive;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    vec4 base = texture(uTexture, vUv);
    vec3 lit = vColour.rgb + vSunlit * sunVisibility(vShadowCoord);
    fragColour = vec4(withFog(lit * base.rgb + vEmissive), vColour.a * base.a);
}
)";

// The same for untextured meshes, most of the town: no texture read per pixel.
inline constexpr const char* kPlainMeshFragmentShader = R"(#version 330 core
#ifndef COLOUR_INTERPOLATION
#define COLOUR_INTERPOLATION flat
#endif
in vec3 vShadowCoord;
COLOUR_INTERPOLATION in vec4 vColour;
COLOUR_INTERPOLATION in vec3 vSunlit;
flat in vec3 vEmissive;
out vec4 fragColour;
void main() {
    vec3 lit = vColour.rgb + vSunlit * sunVisibility(vShadowCoord);
    fragColour = vec4(withFog(lit + vEmissive), vColour.a);
}
)";

inline constexpr const char* kGlowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColour;
uniform mat4 uViewProjection;
out vec2 vUv;
flat out vec4 vColour;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vUv = aUv;
    vColour = iColour;
}
)";

// uProfile: 0 ring (bright in the middle of its width), 1 pillar (fading upwards), 2 soft disc.
inline constexpr const char* kGlowFragmentShader = R"(#version 330 core
in vec2 vUv;
flat in vec4 vColour;
uniform int uProfile;
out vec4 fragColour;
void main() {
    float a;
    if (uProfile == 0) {
        a = 1.0 - abs(vUv.x * 2.0 - 1.0);
    } else if (uProfile == 1) {
        a = (1.0 - vUv.y) * (1.0 - vUv.y);
    } else {
        a = 1.0 - vUv.x * vUv.x;
    }
    fragColour = vec4(vColour.rgb, vColour.a * a);
}
)";

inline constexpr const char* kUiVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aBox;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
flat out vec4 vBox;
void main() {
    vec2 ndc = aPosition / uViewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
    vUv = aUv;
    vColour = aColour;
    vLocal = aLocal;
    vBox = aBox;
}
)";

// Every quad is a rounded rectangle: vBox holds its half size, corner radius and edge softness
// (one pixel for a crisp edge, wider for a shadow); square ones get a box too large to show.
// Built as it stands for any quad, with PLAIN for those without a picture (no lookup) and with
// SQUARE for pictures with square corners (no distance): llvmpipe runs all of a program on every
// pixel, and the interface is drawn over much of the view each frame.
inline constexpr const char* kUiFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
flat in vec4 vBox;
uniform sampler2D uTexture;
out vec4 fragColour;
float sdRoundBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
#ifdef SQUARE
    float inside = 1.0;
#else
    float inside = clamp(0.5 - sdRoundBox(vLocal, vBox.xy, vBox.z) / vBox.w, 0.0, 1.0);
#endif
#ifdef PLAIN
    vec4 colour = vColour;
#else
    vec4 colour = vColour * texture(uTexture, vUv);
#endif
    fragColour = vec4(colour.rgb, colour.a * inside);
}
)";

}  // namespace fd::detail
