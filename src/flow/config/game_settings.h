#pragma once
// A persistent store with no fields of its own, kept for screens and tools that expect one.
#include "data/data_save.h"

namespace twofold {

namespace Kelvor::Base {

class GameSettings : public Kelvor::Data::DataSave {};

}  // namespace Kelvor::Base

}  // namespace twofold
