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
// Each joint's matrix as its top three rows (the fourth is always 0 0 0 1): llvmpipe fetches an
// indexed uniform lane by lane, so three fetches a joint rather than four, and only as many joints
// as the model's vertices use (JOINTS, 2 or 4; the weights come largest first).
#ifndef JOINTS
#define JOINTS 4
#endif
uniform vec4 uJointRows[48 * 3];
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
    ivec4 j = ivec4(aJoints) * 3;
    vec4 r0 = aWeights.x * uJointRows[j.x] + aWeights.y * uJointRows[j.y];
    vec4 r1 = aWeights.x * uJointRows[j.x + 1] + aWeights.y * uJointRows[j.y + 1];
    vec4 r2 = aWeights.x * uJointRows[j.x + 2] + aWeights.y * uJointRows[j.y + 2];
#if JOINTS > 2
    r0 += aWeights.z * uJointRows[j.z] + aWeights.w * uJointRows[j.w];
    r1 += aWeights.z * uJointRows[j.z + 1] + aWeights.w * uJointRows[j.w + 1];
    r2 += aWeights.z * uJointRows[j.z + 2] + aWeights.w * uJointRows[j.w + 2];
#endif
    mat4 skin = transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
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
