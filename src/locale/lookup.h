#pragma once
// The one lookup of player texts. Each returns the text in the active language, or the English
// source when the language has no translation of it. Their literal arguments are the extraction
// script's keywords (scripts/extract-texts). Safe to call from any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "locale/message.h"

namespace locale {

std::string Tr(std::string_view id);
// With a msgctxt, for an English text with two meanings ("Play" the button, "Play" the tab).
std::string TrC(std::string_view context, std::string_view id);
// A counted text: the active language's plural rule picks the form for `count`, and {count} is
// filled with it.
std::string TrN(std::string_view id, std::string_view plural, std::int64_t count);
std::string TrCN(std::string_view context, std::string_view id, std::string_view plural, std::int64_t count);

// A looked-up text with its placeholders filled: Tr("{coins} coins left").
std::string TrFill(std::string_view id, const std::vector<Placeholder>& values);

// The translation with its placeholders left in, for a caller that fills them itself (a Message).
std::string TrPattern(std::string_view context, std::string_view id, std::string_view plural, bool counted,
                      std::int64_t count);

}  // namespace locale
