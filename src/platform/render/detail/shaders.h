#pragma once
// GLSL 330 core sources of the renderer's three programs. Kept small: llvmpipe runs them on the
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
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
out vec2 vUv;
COLOUR_INTERPOLATION out vec4 vColour;
flat out vec3 vEmissive;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    // For a model of rotation and scale, M * (n / s^2) is the inverse-transpose normal, without
    // an inverse per vertex or a normal matrix per instance.
    mat3 linear = mat3(model);
    vec3 squared = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vec3 n = normalize(linear * (aNormal / max(squared, vec3(1e-12))));
    // Ambient brighter from above than below gives shapes their volume without shadows.
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uLightColour * max(dot(n, uToLight), 0.0);
    vColour = vec4(iColour.rgb * aColour.rgb * light, iColour.a * aColour.a);
    vEmissive = iEmissive;
    vUv = aUv * iUvScale;
}
)";

inline constexpr const char* kMeshFragmentShader = R"(#version 330 core
#ifndef COLOUR_INTERPOLATION
#define COLOUR_INTERPOLATION flat
#endif
in vec2 vUv;
COLOUR_INTERPOLATION in vec4 vColour;
flat in vec3 vEmissive;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    vec4 base = vColour * texture(uTexture, vUv);
    fragColour = vec4(base.rgb + vEmissive, base.a);
}
)";

// The same for untextured meshes, most of the town: no texture read per pixel.
inline constexpr const char* kPlainMeshFragmentShader = R"(#version 330 core
#ifndef COLOUR_INTERPOLATION
#define COLOUR_INTERPOLATION flat
#endif
COLOUR_INTERPOLATION in vec4 vColour;
flat in vec3 vEmissive;
out vec4 fragColour;
void main() {
    fragColour = vec4(vColour.rgb + vEmissive, vColour.a);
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
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColour;
void main() {
    vec2 ndc = aPosition / uViewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
    vUv = aUv;
    vColour = aColour;
}
)";

inline constexpr const char* kUiFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    fragColour = vColour * texture(uTexture, vUv);
}
)";

}  // namespace fd::detail
