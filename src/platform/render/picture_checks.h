#pragma once
// How to use: the programs that check a screenshot read it, measure it and report each failed
// check as they go, then end with the verdict:
//   PictureChecks checks("screenshot check");
//   const std::optional<Bitmap> image = checks.load(path);
//   if (!image) return checks.exitCode();
//   const ColourSpread spread = colourSpread(*image);
//   checks.check(spread.colours >= 16, "only " + std::to_string(spread.colours) + " colours");
//   return checks.exitCode();
#include <cstddef>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/bitmap.h"

namespace fd {

// How many colours a picture shows, counted at 5 bits a channel so that a gradient's or an
// edge's neighbouring shades count as one; alpha does not count.
struct ColourSpread {
    std::size_t colours = 0;
    int commonest = 0;  // pixels of the colour seen most
};
ColourSpread colourSpread(const Bitmap& image);

// Red, green and blue each within `tolerance` (of 255) of `colour` (0..1); alpha does not count.
bool nearColour(glm::u8vec4 pixel, glm::vec3 colour, int tolerance);

// Pixels of two same-sized pictures whose red, green and blue differ by more than `threshold` in
// sum, so that a little noise from the renderer does not count as a change.
long differingPixels(const Bitmap& a, const Bitmap& b, int threshold);

// A check program's failures: each one written to stderr as "<name> failed: <what>" when it
// happens, and the exit code at the end.
class PictureChecks {
public:
    explicit PictureChecks(std::string name);

    void check(bool ok, const std::string& what);
    // The PNG at `path`, or nothing with the reason reported as a failure.
    std::optional<Bitmap> load(const std::string& path);

    int failures() const { return failures_; }
    int exitCode() const { return failures_ ? 1 : 0; }

private:
    std::string name_;
    int failures_ = 0;
};

}  // namespace fd
