// libFuzzer target: the save-file reader on arbitrary bytes. Besides not crashing, anything it
// accepts must survive a write and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/save_file_format.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoded = Kelvor::Data::DecodeSaveFile(std::span(data, size));
    if (!decoded.ok) {
        if (decoded.error.empty()) __builtin_trap();
        return 0;
    }
    auto first = Kelvor::Data::EncodeSaveFile(decoded.fields);
    if (!first.ok) __builtin_trap();
    auto again = Kelvor::Data::DecodeSaveFile(first.bytes);
    if (!again.ok) __builtin_trap();
    auto second = Kelvor::Data::EncodeSaveFile(again.fields);
    if (!second.ok || second.bytes != first.bytes) __builtin_trap();
    return 0;
}
