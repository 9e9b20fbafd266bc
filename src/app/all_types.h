#pragma once

namespace fd {
// Registers every component type of the game, layer by layer: the platform's, then each game
// module's above the ones it stands on. The program calls it once before anything else; so do the
// tests and tools that play the game's own scenes.
void registerAllTypes();
}  // namespace fd
