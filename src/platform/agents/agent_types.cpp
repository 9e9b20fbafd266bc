/*
 * Registers the walkable marker and the navigation agent under their names.
 */
#include "platform/agents/agent_types.h"

#include "platform/agents/nav_agent.h"
#include "platform/core/reflect.h"

namespace fd {

void registerAgentTypes() {
    registerType<Walkable>("Walkable");
    registerType<NavAgent>("NavAgent");
}

}  // namespace fd
