#pragma once
// GLSL 330 core sources of the skinned figures' program: four joints a vertex from a palette of
// joint matrices, a colour a material from the figure's outfit, lit as the rest of the world is;
// the shirt may wear a printed texture over its colour.

namespace fd::detail {

inline constexpr const char* kSkinnedVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aJoints;
layout(location = 3) in vec4 aWeights;
layout(location = 4) in float aSlot;
layout(location = 5) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uJoints[48];
uniform vec4 uColours[12];
uniform mat4 uSunViewProjection;
uniform float uSunNormalOffset;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
// The slot whose material wears the figure's printed texture, -1 for none.
uniform int uPrintedSlot;
out vec4 vColour;
out vec2 vUv;
out float vPrinted;
out vec3 vSunlit;
out vec3 vShadowCoord;
out float vEyeDepth;
void main() {
    mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
    vec4 world = skin * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vEyeDepth = gl_Position.w;
    // Joints rotate and scale evenly, so the skin matrix turns normals as it turns the surface.
    vec3 n = normalize(mat3(skin) * aNormal);
    vShadowCoord = (uSunViewProjection * (world + vec4(n * uSunNormalOffset, 0.0))).xyz;
    vec4 colour = uColours[int(aSlot)];
    // The sun's part apart from the ambient one, for the shadow map to take away; the ambient
    // as the meshes have it, the sky across from the sun lifting the side in shade.
    float sky = 0.8 + 0.2 * n.y + 0.9 * max(dot(n, -vec3(uToLight.x, 0.0, uToLight.z)), 0.0);
    vColour = vec4(colour.rgb * uAmbient * sky, colour.a);
    vSunlit = colour.rgb * uLightColour * max(dot(n, uToLight), 0.0);
    vUv = aUv;
    vPrinted = int(aSlot) == uPrintedSlot ? 1.0 : 0.0;
}
)";

// Compiled withSunLight() (detail/sun_light_glsl.h): the sun's shadow and the haze.
inline constexpr const char* kSkinnedFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec3 vSunlit;
in vec3 vShadowCoord;
in vec2 vUv;
in float vPrinted;
uniform sampler2D uPrint;
out vec4 fragColour;
void main() {
    // The print is tinted by the material's colour, as a textured shape is by its own.
    vec3 print = vPrinted > 0.5 ? texture(uPrint, vUv).rgb : vec3(1.0);
    fragColour = vec4(withFog((vColour.rgb + vSunlit * sunVisibility(vShadowCoord)) * print), vColour.a);
}
)";

// For the sun's shadow map: the same vertices, depth only.
inline constexpr const char* kSkinnedDepthFragmentShader = R"(#version 330 core
void main() {
}
)";

}  // namespace fd::detail
