#pragma once

namespace fd {
// Registers the component types of this module (cameras and animation events). The program calls it once at
// start, a test before it builds objects or scenes that use them; calling it again changes nothing.
void registerCoreTypes();
}  // namespace fd
