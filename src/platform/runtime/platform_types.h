#pragma once

namespace fd {
// Registers the component types of every platform module, lowest layer first. Calling it again
// changes nothing.
void registerPlatformTypes();
}  // namespace fd
