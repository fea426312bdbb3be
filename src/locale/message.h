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
    bool operator==(const Placeholder&) const = default;
};

class Message {
  public:
    Message() = default;

    // No text at all (an empty label).
    bool empty() const { return id_.empty(); }

    // Shown in capitals (titles): the translation is upper-cased, whatever its alphabet.
    Message& Upper();
    // A text that is the same in every language (a number, a block label): shown as it is.
    bool verbatim() const { return verbatim_; }

    // Adds (or replaces) a placeholder's value. A counted text fills {count} with its count
    // unless a value of that name is given (a number formatted with separators).
    Message& With(std::string name, std::string value);
    Message& With(std::string name, std::int64_t value);
    // A value that is a number in English's form ("1,234", "1.5"): shown with the active
    // language's marks, kept as it is in English().
    Message& WithNumber(std::string name, std::string value);

    // The text in the active language, placeholders filled.
    std::string Translate() const;
    // The English source, placeholders filled: for dumps and logs, which stay English.
    std::string English() const;

    bool operator==(const Message&) const = default;

  private:
    std::string Fill(const std::string& pattern, bool local) const;

    friend Message Msg(std::string_view);
    friend Message MsgC(std::string_view, std::string_view);
    friend Message MsgN(std::string_view, std::string_view, std::int64_t);
    friend Message MsgCN(std::string_view, std::string_view, std::string_view, std::int64_t);
    friend Message Untranslated(std::string);
    friend Message Number(std::string);

    std::string context_, id_, plural_;
    bool counted_ = false, upper_ = false, verbatim_ = false, number_ = false;
    std::int64_t count_ = 0;
    std::vector<Placeholder> placeholders_;
    std::vector<std::string> numbers_;  // names of the placeholders that hold numbers
};

// The message factories are the extraction script's keywords (scripts/extract-texts): their
// literal arguments are the template's entries. A text that is not a literal (a title read from
// a config file) is looked up the same way; the script finds those texts in their own files.
Message Msg(std::string_view id);
Message MsgC(std::string_view context, std::string_view id);
Message MsgN(std::string_view id, std::string_view plural, std::int64_t count);
Message MsgCN(std::string_view context, std::string_view id, std::string_view plural, std::int64_t count);

// Marks a literal kept in a table for the template; the place that shows it looks it up by its
// text (Msg(text)).
constexpr const char* Mark(const char* id) {
    return id;
}

// The same for a literal with its msgctxt; the place that shows it gives the same context.
constexpr const char* MarkC(const char* /*context*/, const char* id) {
    return id;
}

// A text shown as it is in every language: numbers, labels, names. Not a translation's way out:
// anything a player reads as words goes through Msg.
Message Untranslated(std::string text);

// A number in English's form ("2,048", "1,234,567", "0.5") shown with the active language's
// marks (locale/number_style.h), so a language change writes it again; English() keeps it as given.
Message Number(std::string text);

// Capitals of the alphabets the game is translated into (Latin with its accents, Cyrillic);
// other characters stay as they are.
std::string UpperCase(std::string_view text);

// Replaces every "{name}" of `pattern` whose name is given by its value; other braces stay as
// they are (a translation that drops a placeholder shows less, never garbage).
std::string FillPlaceholders(std::string_view pattern, const std::vector<Placeholder>& values);

}  // namespace locale
