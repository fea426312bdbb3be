/*
 * Keeps a frame's list only on change; has_last_ makes even an empty first frame count as drawn.
 */
#include "platform/headless/headless_backend.h"

namespace platform {

bool HeadlessBackend::RecordFrame(engine::DisplayList list) {
    ++frames_run_;
    if (has_last_ && list == last_) return false;
    last_ = std::move(list);
    has_last_ = true;
    ++frames_drawn_;
    return true;
}

}  // namespace platform
