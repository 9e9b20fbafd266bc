#pragma once
// Rendered strings as GL textures, kept while they are drawn: UI text changes rarely (a countdown
// once a second), so caching whole strings costs less than laying out glyphs every frame.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/render/render_frame.h"

namespace fd::detail {

struct TextTexture {
    unsigned int texture = 0;  // GL name; 0 when the text could not be rendered
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    TextCache(std::string regularFont, std::string boldFont);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // White text with alpha, tinted when drawn. wrapWidth 0 keeps one line.
    const TextTexture& get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                           UiTextAlign align);
    // Drops strings not drawn for a while; call once per frame.
    void endFrame();
    int size() const { return static_cast<int>(entries_.size()); }

private:
    struct Font;
    struct Entry {
        TextTexture texture;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, bool, int, int>;

    Font* font(int pixelSize, bool bold);

    std::string regularPath_;
    std::string boldPath_;
    bool ttfReady_ = false;
    bool warned_ = false;
    std::uint64_t frame_ = 0;
    std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts_;
    std::map<Key, Entry> entries_;
};

}  // namespace fd::detail
