/*
 * Turns strings into GL textures through SDL_ttf and hands the same texture back while the same
 * request keeps coming. On a miss get() asks font() for an open font, renders the text, converts
 * it to RGBA and uploads it. Each request stamps its entry with the current frame, and endFrame()
 * compares those stamps with the frame counter to delete what has gone unused. Failures are
 * remembered as well, as entries whose texture name is 0.
 */
#include "platform/render/detail/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/detail/gl.h"

namespace fd::detail {

namespace {
// Long enough that a popup flicking on and off keeps its texts, short enough that a ticking
// counter does not pile up hundreds of strings.
constexpr std::uint64_t kKeepFrames = 120;
}  // namespace

// Owns one open font at one size; it must be destroyed before TTF_Quit().
struct TextCache::Font {
    TTF_Font* handle = nullptr;
    ~Font() {
        if (handle) TTF_CloseFont(handle);
    }
};

TextCache::TextCache(std::string regularFont, std::string boldFont)
    : regularPath_(std::move(regularFont)), boldPath_(std::move(boldFont)) {
    // SDL_ttf counts initialisations; each cache holds one until it has closed its fonts.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) log::error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_)
        if (entry.texture.texture) glDeleteTextures(1, &entry.texture.texture);
    // Members are destroyed only after this body, which would close the fonts after TTF_Quit(), so
    // they are closed by hand first.
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

TextCache::Font* TextCache::font(int pixelSize, bool bold) {
    // A font that fails to open keeps its slot with a null handle, so the file is not tried again
    // for that size and weight.
    auto& slot = fonts_[{pixelSize, bold}];
    if (!slot) {
        slot = std::make_unique<Font>();
        const std::string& path = bold ? boldPath_ : regularPath_;
        slot->handle = TTF_OpenFont(path.c_str(), pixelSize);
        // One flag serves all sizes and both weights: only the first failure is logged.
        if (!slot->handle && !warned_) {
            warned_ = true;
            log::warning("text: cannot open font " + path + ": " + TTF_GetError() + "; texts are not drawn");
        }
    }
    return slot->handle ? slot.get() : nullptr;
}

// The reference points into the cache entry. Later insertions do not move map nodes, so it holds
// until endFrame() drops the entry or the cache is destroyed.
const TextTexture& TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                  UiTextAlign align) {
    static const TextTexture kNothing;
    if (!ttfReady_ || text.empty() || pixelSize <= 0) return kNothing;
    // Alignment has no effect on a single line, so it is left out of the key there and left,
    // centred and right requests share one texture.
    const int alignKey = wrapWidth > 0 ? static_cast<int>(align) : 0;
    Key key{text, pixelSize, bold, wrapWidth, alignKey};
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }

    // The entry goes in before rendering, so a text that fails is found next time with texture 0
    // and is not rendered again until the entry expires.
    Entry& entry = entries_[key];
    entry.lastUsed = frame_;
    Font* f = font(pixelSize, bold);
    if (!f) return entry.texture;

    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = nullptr;
    if (wrapWidth > 0) {
        TTF_SetFontWrappedAlign(f->handle, align == UiTextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                           : align == UiTextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_LEFT);
        rendered =
            TTF_RenderUTF8_Blended_Wrapped(f->handle, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    } else {
        rendered = TTF_RenderUTF8_Blended(f->handle, text.c_str(), white);
    }
    if (!rendered) return entry.texture;
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is what the upload
    // below declares.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return entry.texture;

    // Rows are copied tightly packed: the surface's pitch may be padded.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.texture = {texture, rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    return entry.texture;
}

void TextCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A text last used in frame 10 survives the sweep of frame 130 (130 - 10 is not above 120)
        // and goes in that of frame 131. lastUsed never exceeds frame_, so the unsigned difference
        // cannot wrap.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture.texture) glDeleteTextures(1, &it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // Counted up after the sweep, so texts requested in the frame just ended have age 0 in it.
    ++frame_;
}

}  // namespace fd::detail
