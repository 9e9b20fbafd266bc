#pragma once
// The drawing tests' renderer: a small offscreen picture through the machine's GL (Mesa's
// llvmpipe is enough). Null, with `error` saying why, where there is no GL 3.3 context; the test
// skips itself then. Keeps the GL drivers loaded for the leak check (keep_gl_drivers.h).
#include <memory>
#include <string>

#include "platform/render/offscreen_renderer.h"
#include "support/keep_gl_drivers.h"

namespace fd::testing_support {

inline std::unique_ptr<OffscreenRenderer> smallOffscreen(std::string& error, glm::ivec2 size = {64, 36}) {
    OffscreenOptions options;
    options.size = size;
    compileShadersWithoutTheDiskCache();
    auto offscreen = OffscreenRenderer::create(options, &error);
    if (offscreen) keepGlDriversLoaded();
    return offscreen;
}

}  // namespace fd::testing_support
