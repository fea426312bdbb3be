// libFuzzer target: the scenario-script line parser on arbitrary text, line by line. The words of a
// line it accepts, each quoted and joined by spaces, must read back as the same words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/script/script_line.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t pos = 0; pos <= text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        auto words = app::ParseScriptLine(text.substr(pos, end - pos));
        pos = end + 1;
        if (!words) continue;
        std::string joined;
        for (const std::string& w : *words) {
            if (w.find_first_of("\"#\n") != std::string::npos) __builtin_trap();  // never inside a word
            joined += (joined.empty() ? "\"" : " \"") + w + "\"";
        }
        auto again = app::ParseScriptLine(joined);
        if (!again || *again != *words) __builtin_trap();
    }
    return 0;
}
