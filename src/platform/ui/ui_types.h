#pragma once

namespace fd {
// Registers the component types of this module (the UI elements and the minimap). The program calls it once
// at start, a test before it builds objects or scenes that use them; calling it again changes nothing.
void registerUiTypes();
}  // namespace fd
