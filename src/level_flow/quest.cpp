#include "level_flow/quest.h"

namespace fd {

FD_COMPONENT(Quest);

}  // namespace fd
