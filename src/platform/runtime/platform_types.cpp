/*
 * Gathers the modules' type registrations behind one call that runs them in a fixed order, core
 * types first; another module needs its own include and line here.
 */
#include "platform/runtime/platform_types.h"

#include "platform/agents/agent_types.h"
#include "platform/anim/anim_types.h"
#include "platform/bodies/body_types.h"
#include "platform/core/core_types.h"
#include "platform/sound/sound_types.h"
#include "platform/ui/ui_types.h"
#include "platform/visual/visual_types.h"

namespace fd {

void registerPlatformTypes() {
    registerCoreTypes();
    registerAnimTypes();
    registerBodyTypes();
    registerAgentTypes();
    registerSoundTypes();
    registerUiTypes();
    registerVisualTypes();
}

}  // namespace fd
