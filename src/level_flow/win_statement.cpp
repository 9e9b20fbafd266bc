#include "level_flow/win_statement.h"

namespace fd {

FD_COMPONENT(WinStatement);

}  // namespace fd
