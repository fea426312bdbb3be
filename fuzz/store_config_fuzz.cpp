// libFuzzer target: the shop list reader (config/store.json) on arbitrary text. A list it accepts
// holds only items with an id, prices and grants a purchase can add without overflow.
#include <cstddef>
#include <cstdint>
#include <string>

#include "meta/shop/store_item.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto shop =
        InGameStoreConfigs::FromJson(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!shop) {
        if (error.rfind("store.json: ", 0) != 0) __builtin_trap();  // a refusal names the file
        return 0;
    }
    if (!error.empty() || shop->items.size() > 64) __builtin_trap();
    for (const StoreItem& item : shop->items) {
        if (item.id.empty() || item.price < 0 || item.price > 1'000'000 || item.values.size() > 16)
            __builtin_trap();
        for (const StoreItem::Item& grant : item.values)
            if (grant.value < 0 || grant.value > 1'000'000) __builtin_trap();
    }
    return 0;
}
