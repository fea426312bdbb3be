#pragma once
// A text the player reads, kept as its English source so it can be translated again when the
// language changes: the msgid (with its msgctxt when one English word has two meanings, and its
// plural form with the count that picks one) and the named placeholders ({count}, {coins}, ...)
// filled after the lookup.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace locale {

struct Placeholder {
    std::string name;   // without braces: "coins" fills "{coins}"
    std::string value;  // as it is shown (a number already formatted, a name already translated)
};

class Message {
  public:
    Message() = default;

    // The msgid (English) and, for a counted text, its plural form and the count; a counted text
    // fills {count} with the count unless a placeholder of that name is given.
    const std::string& context() const { return context_; }
    const std::string& id() const { return id_; }
    const std::string& plural() const { return plural_; }
    bool counted() const { return counted_; }
    std::int64_t count() const { return count_; }
    const std::vector<Placeholder>& placeholders() const { return placeholders_; }
    bool empty() const { return id_.empty(); }

    // Adds (or replaces) a placeholder's value.
    Message& With(std::string name, std::string value);
    Message& With(std::string name, std::int64_t value);

    // The text in the active language, placeholders filled.
    std::string Translate() const;

    bool operator==(const Message&) const = default;

  private:
    friend Message Msg(std::string_view);
    friend Message MsgC(std::string_view, std::string_view);
    friend Message MsgN(std::string_view, std::string_view, std::int64_t);
    friend Message MsgCN(std::string_view, std::string_view, std::string_view, std::int64_t);

    std::string context_, id_, plural_;
    bool counted_ = false;
    std::int64_t count_ = 0;
    std::vector<Placeholder> placeholders_;
};

// The message factories are the extraction script's keywords (scripts/extract-texts): their
// literal arguments are the template's entries. A text that is not a literal (a title read from
// a config file) is looked up the same way; the script finds those texts in their own files.
Message Msg(std::string_view id);
Message MsgC(std::string_view context, std::string_view id);
Message MsgN(std::string_view id, std::string_view plural, std::int64_t count);
Message MsgCN(std::string_view context, std::string_view id, std::string_view plural, std::int64_t count);

// Replaces every "{name}" of `pattern` whose name is given by its value; other braces stay as
// they are (a translation that drops a placeholder shows less, never garbage).
std::string FillPlaceholders(std::string_view pattern, const std::vector<Placeholder>& values);

}  // namespace locale
