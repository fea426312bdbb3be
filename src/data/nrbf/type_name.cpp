/*
 * Cuts .NET type and assembly names into their parts and accepts only one narrow spelling of them,
 * returning nullopt for anything else. ParseGenericTypeName takes off the outer name and the
 * argument and hands the rest to ParseAssemblyName, which splits at commas and reads key=value
 * pairs. Both use IsPlainName to keep separators, brackets and spaces out of the parts.
 */
#include "data/nrbf/type_name.h"

#include <cctype>
#include <vector>

namespace twofold {

namespace nrbf {
namespace {

bool IsPlainName(std::string_view s) {
    if (s.empty()) return false;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // refused as control characters.
    for (char c : s)
        if (c == ',' || c == '=' || c == '[' || c == ']' || c == ' ' || c == '\\' || c == '"' ||
            static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

bool IsVersion(std::string_view s) {
    int parts = 0;
    size_t i = 0;
    while (i < s.size()) {
        size_t digits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 5) return false;
        ++parts;
        if (i == s.size()) break;
        if (s[i] != '.') return false;
        ++i;
        if (i == s.size()) return false;
    }
    return parts == 4;
}

// Returns at least one part, even for empty text, so callers may read parts[0]. One space after a
// comma is dropped; a second one stays in the key, which then matches nothing. The parts are views
// into text.
std::vector<std::string_view> SplitParts(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
        if (start < text.size() && text[start] == ' ') ++start;
    }
    return parts;
}

}  // namespace

std::optional<AssemblyName> ParseAssemblyName(std::string_view text) {
    auto parts = SplitParts(text);
    AssemblyName result;
    if (!IsPlainName(parts[0])) return std::nullopt;
    result.name = parts[0];
    // The keys may come in any order or be absent, but a repeated one falls through to the final
    // else and is refused.
    bool seenVersion = false, seenCulture = false, seenToken = false;
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string_view p = parts[i];
        size_t eq = p.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view key = p.substr(0, eq), value = p.substr(eq + 1);
        if (!IsPlainName(value)) return std::nullopt;
        if (key == "Version" && !seenVersion) {
            if (!IsVersion(value)) return std::nullopt;
            result.version = value;
            seenVersion = true;
        } else if (key == "Culture" && !seenCulture) {
            result.culture = value;
            seenCulture = true;
        } else if (key == "PublicKeyToken" && !seenToken) {
            result.publicKeyToken = value;
            seenToken = true;
        } else {
            return std::nullopt;
        }
    }
    return result;
}

std::optional<GenericTypeName> ParseGenericTypeName(std::string_view text) {
    size_t open = text.find("`1[[");
    // Four characters open the argument and two close it. The length check keeps them from
    // overlapping and the subtraction below from wrapping.
    if (open == std::string_view::npos || text.size() < open + 6 || text.substr(text.size() - 2) != "]]")
        return std::nullopt;
    GenericTypeName result;
    std::string_view outer = text.substr(0, open);
    if (!IsPlainName(outer)) return std::nullopt;
    result.name = std::string(outer) + "`1";
    std::string_view inner = text.substr(open + 4, text.size() - open - 6);
    // For "A`1[[B, C]]" inner is "B, C". A generic argument would leave brackets in the part
    // before the comma, and IsPlainName refuses those.
    size_t comma = inner.find(", ");
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view argument = inner.substr(0, comma);
    if (!IsPlainName(argument)) return std::nullopt;
    auto assembly = ParseAssemblyName(inner.substr(comma + 2));
    if (!assembly) return std::nullopt;
    result.argument = argument;
    result.argumentAssembly = *assembly;
    return result;
}

}  // namespace nrbf

}  // namespace twofold
