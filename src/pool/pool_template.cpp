/*
 * Makes template handles with ids counted up atomically from 1, so the default id 0 is not handed
 * out.
 */
#include "pool/pool_template.h"

#include <atomic>

namespace twofold {

namespace Kelvor::Extensions {

PoolTemplate MakePoolTemplate(std::string name, engine::ObjectTemplate build) {
    static std::atomic<uint64_t> next{1};
    auto t = std::make_shared<PoolTemplateData>();
    t->id = next.fetch_add(1);
    t->name = std::move(name);
    t->build = std::move(build);
    return t;
}

}  // namespace Kelvor::Extensions

}  // namespace twofold
