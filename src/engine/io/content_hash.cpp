/*
 * Runs bytes through a 64-bit FNV-1a state, either from one buffer or from a whole folder tree.
 * For a folder, the relative names are collected and sorted first, then each name and its file's
 * bytes are streamed into one shared hash object. A file that cannot be opened, or whose length
 * differs from what was read, ends the walk without a hash.
 */
#include "engine/io/content_hash.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

class Fnv1a64Hash {
  public:
    void Add(const char* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            // The cast matters where char is signed: byte 0x80 would otherwise sign-extend and
            // flip the upper bits of the state too.
            hash_ ^= static_cast<unsigned char>(data[i]);
            hash_ *= 0x100000001b3ULL;
        }
    }
    void AddSize(uint64_t v) {
        std::array<char, 8> bytes{};
        // Lowest byte first whatever the host's byte order, so 258 is hashed as 02 01 followed by
        // six zeros.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xff);
        Add(bytes.data(), bytes.size());
    }
    uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::string Hex(uint64_t v) {
    // Sixteen digits and the terminator; leading zeros are kept, so 255 ends in "ff" after
    // fourteen zeros.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(v));
    return hex;
}

}  // namespace

uint64_t Fnv1a64(std::string_view bytes) {
    Fnv1a64Hash hash;
    hash.Add(bytes.data(), bytes.size());
    return hash.value();
}

std::string Fnv1a64Hex(std::string_view bytes) {
    return Hex(Fnv1a64(bytes));
}

std::optional<std::string> HashFolderContent(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder, ec).generic_string());
    if (ec) return std::nullopt;
    std::sort(files.begin(), files.end());

    Fnv1a64Hash hash;
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        // Name and length first, so moving bytes between files or names changes the hash.
        hash.AddSize(name.size());
        hash.Add(name.data(), name.size());
        std::ifstream in(fs::path(folder) / name, std::ios::binary);
        if (!in) return std::nullopt;
        const uintmax_t size = fs::file_size(fs::path(folder) / name, ec);
        if (ec) return std::nullopt;
        hash.AddSize(size);
        uintmax_t read = 0;
        // The last read usually comes up short and sets the fail bit, but gcount still gives its
        // bytes: a file of 100000 bytes arrives as 65536 and then 34464.
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto got = static_cast<size_t>(in.gcount());
            hash.Add(buffer.data(), got);
            read += got;
        }
        if (in.bad() || read != size) return std::nullopt;  // changed while it was read
    }
    return Hex(hash.value());
}

}  // namespace engine
