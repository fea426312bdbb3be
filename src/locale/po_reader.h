#pragma once
// A reader of gettext .po catalogues, small and our own: the web edition has no libintl, and the
// game reads the translators' text files as they are (no compiled .mo step). It takes msgctxt,
// msgid_plural with msgstr[n], C escapes, strings continued over several lines, and the header's
// Plural-Forms; fuzzy, obsolete and untranslated entries are left out. A catalogue is outside
// input: anything it cannot read refuses the whole file with the line that is wrong.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "locale/catalogue.h"

namespace locale {

struct PoReadResult {
    std::shared_ptr<Catalogue> catalogue;  // null when the file is refused
    std::string error;                     // why, with the line ("line 12: ...")
    std::vector<std::string> warnings;     // read, but worth a log line (a counted entry short of forms)
};

// Larger than any catalogue of ours by far; a bigger file is refused before it is parsed.
inline constexpr size_t kMaxCatalogueBytes = 4 * 1024 * 1024;

PoReadResult ReadPo(std::string_view text);

}  // namespace locale
