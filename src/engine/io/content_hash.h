#pragma once
// A fingerprint of a folder's content, so two runs can tell whether they read the same
// configuration (the simulator's CSV, a replay's header). Covers every regular file below the
// folder: its path relative to the folder and its bytes, in path order, so the hash does not depend
// on the order the file system lists them in, on times or on where the folder lives.
// 64-bit FNV-1a: it tells contents apart, it is no protection against a crafted collision.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// 64-bit FNV-1a of some bytes: every change of a single byte changes it (a save's checksum).
uint64_t Fnv1a64(std::string_view bytes);
// The same as 16 lowercase hex digits.
std::string Fnv1a64Hex(std::string_view bytes);

// 16 lowercase hex digits; nothing when the folder or one of its files cannot be read.
std::optional<std::string> HashFolderContent(const std::string& folder);

}  // namespace engine
