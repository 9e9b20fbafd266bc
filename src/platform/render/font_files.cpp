/*
 * Finds the regular and bold font files by asking fontconfig, with fixed paths standing in for
 * either one that gives no usable match. The lookup is handed as a callback to the font cache,
 * which is given the cache file and a lookup key. The result is kept for the rest of the process.
 */
#include "platform/render/font_files.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <optional>

#include "platform/core/log.h"
#include "platform/prefs/data_dir.h"
#include "platform/render/detail/font_cache.h"

namespace fd {
namespace {

// The file fontconfig matches for the pattern, if it is a TrueType or OpenType file that exists
// (SDL_ttf reads no other kind); empty otherwise.
std::string matched(FcConfig* config, const char* name) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (!pattern) return file;
    // Both substitutions must come before the match, which expects a pattern with the
    // configuration's rules and the defaults filled in.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* font = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the font pattern, so it is copied into `file` before that pattern is
        // destroyed.
        if (FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch && path) {
            const std::filesystem::path p(reinterpret_cast<const char*>(path));
            if (detail::usableFontFile(p)) file = p.string();
        }
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    return file;
}

FontFiles lookUp() {
    FontFiles files{kFallbackRegularFont, kFallbackBoldFont};
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        log::info("fonts: fontconfig has no configuration; using " + files.regular);
        return files;
    }
    const std::string regular = matched(config, "sans");
    const std::string bold = matched(config, "sans:bold");
    FcConfigDestroy(config);
    // Each face falls back separately, so a missing bold does not discard a regular that was
    // found.
    if (!regular.empty()) files.regular = regular;
    if (!bold.empty()) files.bold = bold;
    log::info("fonts: " + files.regular + ", " + files.bold);
    return files;
}

}  // namespace

const FontFiles& systemFontFiles() {
    // A function-local static is initialised once, even when several threads arrive together.
    // Without a cache folder the lookup gets no file path.
    static const FontFiles files = [] {
        const std::optional<std::filesystem::path> folder = defaultCacheFolder();
        return detail::rememberedFontFiles(folder ? std::optional(*folder / "fonts.txt") : std::nullopt,
                                           detail::fontLookupKey(), lookUp);
    }();
    return files;
}

}  // namespace fd
