#pragma once
// LeakSanitizer reports the GL driver's own bookkeeping as leaked when the driver library is
// unloaded at exit: the globals that still point at those blocks go away with it. Keeping every
// loaded DRI driver resident until the process ends lets the leak check see those pointers and
// still report real leaks. Call it once a GL context exists.
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

namespace fd::testing_support {

// Mesa writes the shaders it compiles to its disk cache on a thread of its own; a write still
// under way when the program ends (a shader first compiled by the test's last frames) crashes
// LeakSanitizer's tracer. Tests compile afresh instead, which also keeps them apart from the
// user's cache. Call it before the first GL context is made.
inline void compileShadersWithoutTheDiskCache() {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
}

inline void keepGlDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace fd::testing_support
