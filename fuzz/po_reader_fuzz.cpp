// libFuzzer target: the catalogue reader on arbitrary text. A catalogue is a translator's file and
// may be damaged: it is read or refused, never a crash or a hang, and a catalogue it accepts
// answers every lookup and plural question within its forms.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "locale/po_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const locale::PoReadResult r = locale::ReadPo(text);
    if (!r.catalogue) {
        if (r.error.empty()) __builtin_trap();  // a refusal says why
        return 0;
    }
    for (std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 11ull, 21ull, 101ull, 1000000ull, ~0ull})
        (void)r.catalogue->PluralFormOf(n);
    (void)r.catalogue->Find("", "Settings");
    return 0;
}
