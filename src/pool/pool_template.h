#pragma once
// A pool's key: an object template (a function that builds the object) with a name and an
// identity. Templates are shared handles; two handles to the same template are the same pool.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/game_object.h"

namespace twofold {

namespace Kelvor::Extensions {

struct PoolTemplateData {
    uint64_t id = 0;
    std::string name;
    engine::ObjectTemplate build;
};
using PoolTemplate = std::shared_ptr<const PoolTemplateData>;

PoolTemplate MakePoolTemplate(std::string name, engine::ObjectTemplate build);

}  // namespace Kelvor::Extensions

}  // namespace twofold
