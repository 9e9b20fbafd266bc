#include "platform/visual/guide_marker.h"

namespace fd {

FD_COMPONENT(GuideMarker);

}  // namespace fd
