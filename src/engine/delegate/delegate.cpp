#include "engine/delegate/delegate.h"

namespace engine {

uint64_t NextDelegateToken() {
    // High bit set so tokens never look like the bytes of a member-function pointer of a
    // delegate bound to no owner.
    static std::atomic<uint64_t> next{1};
    return (uint64_t{1} << 63) | next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
