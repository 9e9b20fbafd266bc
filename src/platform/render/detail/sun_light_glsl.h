#pragma once
// GLSL shared by every fragment shader that draws lit world surfaces: the sun's shadow map and the
// distance haze. A shader that uses them is written without these declarations and compiled with
// withSunLight(), which puts them right after its #version line (GLSL 3.30 has no #include).
//   sunVisibility(shadowCoord)  1 in sunlight, 0 in the sun's shadow, soft in between, fading to
//                               1 towards the shadow's end (uShadowFade; always 1 in a program
//                               built without the shadow); the coordinate is
//                               uSunViewProjection * world position, in 0..1.
//   withFog(colour)             the colour faded towards the horizon by its eye distance, which
//                               the vertex shader writes to vEyeDepth (clip w).
#include <string>

namespace fd::detail {

// After "#define SUN_SHADOW 0 or 1": llvmpipe runs both sides of a branch, so the shadow's
// lookups cost every pixel unless the program is built without them.
inline constexpr const char* kSunLightGlsl = R"(
uniform vec3 uFogColour;
// eye distances where the haze starts and where it hides everything
uniform vec2 uFog;
in float vEyeDepth;
#if SUN_SHADOW
uniform sampler2DShadow uSunShadow;
// Eye depths where the shadow starts to fade out and where it is gone: past them the same
// surface is drawn by a program without the lookups, which must look the same.
uniform vec2 uShadowFade;
float sunVisibility(vec3 coord) {
    // One filtered lookup: the hardware's 2 x 2 comparison, blended, softens the edge over a
    // texel (a few centimetres) instead of stepping.
    return mix(texture(uSunShadow, coord), 1.0, smoothstep(uShadowFade.x, uShadowFade.y, vEyeDepth));
}
#else
float sunVisibility(vec3 coord) {
    return 1.0;
}
#endif
vec3 withFog(vec3 colour) {
    float haze = smoothstep(uFog.x, uFog.y, vEyeDepth);
    return mix(colour, uFogColour, haze);
}
)";

// `source` with the declarations above put in after its first line (the #version), with or
// without the shadow map's lookups.
inline std::string withSunLight(const char* source, bool shadowed) {
    std::string text(source);
    const std::size_t lineEnd = text.find('\n');
    text.insert(lineEnd == std::string::npos ? text.size() : lineEnd + 1,
                std::string(shadowed ? "#define SUN_SHADOW 1\n" : "#define SUN_SHADOW 0\n") + kSunLightGlsl);
    return text;
}

}  // namespace fd::detail
