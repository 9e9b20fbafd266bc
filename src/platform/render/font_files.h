#pragma once
// The font files the text is drawn with: the desktop's sans and sans bold as fontconfig picks them,
// else the DejaVu files the game's setup installs. Looked up once per run, and fontconfig asked only
// when what its answer depends on changed since it was last asked (detail/font_cache.h).
#include <string>

namespace fd {

struct FontFiles {
    std::string regular;
    std::string bold;
};

inline constexpr const char* kFallbackRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kFallbackBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

const FontFiles& systemFontFiles();

}  // namespace fd
