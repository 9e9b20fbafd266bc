#pragma once

namespace fd {
// Registers the component types of this module. The program calls it once at start, a test before it
// builds objects or scenes that use them; calling it again changes nothing.
void registerGameTypes();
}  // namespace fd
