#pragma once

namespace fd {
// Registers the component types of this module (shapes, figures, materials, guide markers, models and
// the sky). The
// program calls it once at start, a test before it builds objects or scenes that use them; calling it again
// changes nothing.
void registerVisualTypes();
}  // namespace fd
