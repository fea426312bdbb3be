// The C++ side of the BinaryFormatter check: "write" makes a save file of the reference fields
// with our writer, "read" loads a file (made by .NET) with our reader and compares it with them.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "data/save_file_format.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

using Kelvor::Data::SavedBigNumber;
using Kelvor::Data::SavedField;

namespace {

// Keep in step with Reference() in NrbfInterop.cs. An empty previous string stands for C#'s null.
std::vector<SavedField> Reference() {
    return {
        {"Coin", int32_t{42}, int32_t{0}},
        {"Smash", int32_t{-7}, std::numeric_limits<int32_t>::max()},
        {"currentBG", std::string("bg-\xc3\xbcn\xc3\xaf-\xe6\xbc\xa2"), std::string()},
        {"note", std::string(), std::string("old")},
        {"Score", SavedBigNumber{1.5, 3}, SavedBigNumber{0, 0}},
        {"HiScore", SavedBigNumber{999.25, 63}, SavedBigNumber{2, -3}},
        {"flag", true, false},
        {"volume", 0.25f, -1.5f},
        {"Swap", std::numeric_limits<int32_t>::min(), int32_t{1}},
    };
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "nrbf_interop_tool: %s\n", message.c_str());
    return 1;
}

}  // namespace

// A test tool: an exception out of main ends it with a failure, as wanted.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    if (argc != 3) return Fail("usage: nrbf_interop_tool write|read FILE");
    if (std::strcmp(argv[1], "write") == 0) {
        auto encoded = Kelvor::Data::EncodeSaveFile(Reference());
        if (!encoded.ok) return Fail(encoded.error);
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(encoded.bytes.data()),
                  static_cast<std::streamsize>(encoded.bytes.size()));
        return out ? 0 : Fail("cannot write the file");
    }
    if (std::strcmp(argv[1], "read") != 0) return Fail("unknown mode");
    std::ifstream in(argv[2], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = Kelvor::Data::DecodeSaveFile(bytes);
    if (!decoded.ok) return Fail("read failed: " + decoded.error);
    auto expected = Reference();
    if (decoded.fields.size() != expected.size()) return Fail("wrong number of fields");
    for (size_t i = 0; i < expected.size(); ++i)
        if (!(decoded.fields[i] == expected[i])) return Fail("field " + expected[i].id + " differs");
    std::printf("nrbf_interop_tool: read %zu fields written by BinaryFormatter, all equal\n",
                expected.size());
    return 0;
}
