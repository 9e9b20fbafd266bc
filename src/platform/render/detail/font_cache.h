#pragma once
// fontconfig's answer kept between runs. To answer, fontconfig reads its whole configuration (some
// fifty XML files) and its font caches, which took a start-up longer than drawing the menu's
// text. The answer is kept in the game's cache folder with a description of what fontconfig reads:
// its settings in the environment, the language, and the modification times of its configuration
// files and folders, the font folders and its own caches (which `fc-cache` rewrites whenever fonts
// are installed). Any change there, or a kept font file that is gone, asks fontconfig again.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/prefs/data_dir.h"
#include "platform/render/font_files.h"

namespace fd::detail {

// What fontconfig's answer depends on, one line per setting, file and folder.
std::string fontLookupKey(const EnvironmentLookup& environment = systemEnvironment);

// The files kept in `file` under `key` when both are still usable font files, else `ask()`'s
// answer, then kept there (a file that cannot be written is only logged). No file: `ask()` alone.
FontFiles rememberedFontFiles(const std::optional<std::filesystem::path>& file, const std::string& key,
                              const std::function<FontFiles()>& ask);

// A TrueType or OpenType file that exists (SDL_ttf reads no other kind).
bool usableFontFile(const std::filesystem::path& path);

}  // namespace fd::detail
