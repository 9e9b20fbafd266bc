#pragma once

namespace fd {
// Registers the component types of this module (volumes, bodies and character movers). The program calls it
// once at start, a test before it builds objects or scenes that use them; calling it again changes nothing.
void registerBodyTypes();
}  // namespace fd
