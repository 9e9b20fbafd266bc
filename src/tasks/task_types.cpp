/*
 * Registers the three task zones, WashHands, Bathroom and KitchenTask, each under its own class
 * name.
 */
#include "tasks/task_types.h"

#include "platform/core/reflect.h"
#include "tasks/bathroom.h"
#include "tasks/kitchen_task.h"
#include "tasks/wash_hands.h"

namespace fd {

void registerTaskTypes() {
    registerType<WashHands>("WashHands");
    registerType<Bathroom>("Bathroom");
    registerType<KitchenTask>("KitchenTask");
}

}  // namespace fd
