// libFuzzer target: the saved-board reader and its whole-board check on arbitrary text. A board it
// accepts must write and read back to the same text and still pass the check.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gameplay/board/board_save.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto board = SavedBoard::FromJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!board || !board->CheckWhole(5, 7).empty()) return 0;
    const std::string first = board->ToJson();
    auto again = SavedBoard::FromJson(first);
    if (!again || !again->CheckWhole(5, 7).empty() || again->ToJson() != first) __builtin_trap();
    return 0;
}
