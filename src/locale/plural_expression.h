#pragma once
// The Plural-Forms header of a catalogue: "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);".
// The expression is C's, on unsigned numbers: ?:, ||, &&, ==, !=, <, <=, >, >=, +, -, *, /, %, !,
// parentheses, n and whole numbers. It is outside input (a translator's file): parsing is bounded
// in depth and a division by zero gives form 0 rather than a crash.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "locale/catalogue.h"

namespace locale {

struct PluralForms {
    unsigned long count = 2;
    PluralRule rule;
};

// The header's value ("nplurals=...; plural=...;"), or nothing with `error` saying why.
std::optional<PluralForms> ParsePluralForms(std::string_view header, std::string& error);

// Only the expression, for tests and tools.
std::optional<PluralRule> ParsePluralExpression(std::string_view expression, std::string& error);

}  // namespace locale
