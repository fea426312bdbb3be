// libFuzzer target: the replay file reader on arbitrary bytes, as they come and sealed as a body
// with a good header and checksum (so the mutations reach the body's fields). It refuses or
// accepts, never crashes; what it accepts is written again and must read back as the same replay.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "replay/replay_file.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

void Check(std::string_view bytes) {
    std::string error;
    const auto replay = replay::ReadReplay(bytes, error);
    if (!replay) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return;
    }
    for (const auto& [name, content] : replay->dataFiles)
        if (!replay::IsSafeDataFileName(name)) __builtin_trap();
    const auto again = replay::ReadReplay(replay::WriteReplay(*replay), error);
    if (!again || !(*again == *replay)) __builtin_trap();
}

// The header of the version the reader reads around `body`, with the checksum over both (another
// version is refused before the body, and the mutations would never reach it).
std::string Sealed(std::string_view body) {
    std::string out = "TFREPLAY";
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(replay::ReplayFile::kVersion >> (8 * i)));
    for (uint64_t n = body.size();; n >>= 7) {
        out.push_back(static_cast<char>((n & 0x7f) | (n >= 0x80 ? 0x80 : 0)));
        if (n < 0x80) break;
    }
    out.append(body);
    const uint64_t sum = replay::Fnv1a(out);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(sum >> (8 * i)));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    Check(Sealed(bytes));
    return 0;
}
