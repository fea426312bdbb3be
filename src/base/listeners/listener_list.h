#pragma once
// The data layer's listener lists are the engine's copy-on-write lists: a notification runs over the
// list as it stood when it began, and removal takes out the most recently added equal callback.
#include "engine/delegate/delegate.h"

namespace twofold {

namespace Kelvor::Data {

template <class... Args>
using ListenerList = engine::ListenerList<Args...>;

}  // namespace Kelvor::Data

}  // namespace twofold
