/*
 * Registers the pick-up and drop-off stops with the reflection layer under their text names.
 */
#include "school_run/school_run_types.h"

#include "platform/core/reflect.h"
#include "school_run/drop_school.h"
#include "school_run/pick_kids.h"

namespace fd {

void registerSchoolRunTypes() {
    registerType<PickKids>("PickKids");
    registerType<DropSchool>("DropSchool");
}

}  // namespace fd
