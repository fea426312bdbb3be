#pragma once
// Parsing of the .NET type and assembly names that NRBF records carry, so that names are compared
// part by part instead of by prefix.
#include <optional>
#include <string>
#include <string_view>

namespace twofold {

namespace nrbf {

// "Name, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
struct AssemblyName {
    std::string name;
    std::string version;  // four dot-separated numbers, or empty when absent
    std::string culture;
    std::string publicKeyToken;
    bool operator==(const AssemblyName&) const = default;
};
std::optional<AssemblyName> ParseAssemblyName(std::string_view text);

// "Outer.Name`1[[Arg.Name, Assembly, Version=..., Culture=..., PublicKeyToken=...]]": a generic type
// with one assembly-qualified argument that is not generic itself.
struct GenericTypeName {
    std::string name;  // "Outer.Name`1"
    std::string argument;
    AssemblyName argumentAssembly;
};
std::optional<GenericTypeName> ParseGenericTypeName(std::string_view text);

}  // namespace nrbf

}  // namespace twofold
