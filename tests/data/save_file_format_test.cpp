/*
 * Exercises the save-file codec in three ways: field lists that must survive a round trip,
 * well-formed files with one wrong detail that must be refused, and a sweep of cut and altered
 * bytes. Encoded supplies the bytes of a good file. Mutated passes them through the NRBF reader,
 * lets a callback alter the object model and writes it back, so the refusal cases reach
 * DecodeSaveFile as files the NRBF writer accepted. EditClass and ReplaceAll are the tools those
 * callbacks use to alter class descriptions.
 */
#include "data/save_file_format.h"

#include <functional>
#include <limits>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "data/nrbf/nrbf_reader.h"
#include "data/nrbf/nrbf_writer.h"
#include "support/byte_sweep.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

using Kelvor::Data::DecodeSaveFile;
using Kelvor::Data::EncodeSaveFile;
using Kelvor::Data::SavedBigNumber;
using Kelvor::Data::SavedField;

namespace {

// One field for each value kind used here: int, string, big number, bool and float. The refusal
// cases lean on this shape: they need exactly one int field, Coin, and a list of five items.
std::vector<SavedField> Profile() {
    return {{"Coin", int32_t{120}, int32_t{0}},
            {"currentBG", std::string("theme-night"), std::string()},
            {"HiScore", SavedBigNumber{512.5, 6}, SavedBigNumber{0, 0}},
            {"sound", true, false},
            {"volume", 0.75f, 0.0f}};
}

std::vector<uint8_t> Encoded(const std::vector<SavedField>& fields) {
    auto e = EncodeSaveFile(fields);
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. After a failure the
    // test carries on with whatever bytes came back.
    EXPECT_TRUE(e.ok) << e.error;
    return e.bytes;
}

// Reads a good file into the object model, changes it, and writes it again.
std::vector<uint8_t> Mutated(const std::function<void(nrbf::Document&)>& change) {
    auto read = nrbf::Read(Encoded(Profile()));
    EXPECT_TRUE(read.ok) << read.error;
    // The change works on the document in place, and it must leave something the writer still
    // accepts, or the check on the write below fails before the decoder is tried.
    change(read.document);
    auto written = nrbf::Write(read.document);
    EXPECT_TRUE(written.ok) << written.error;
    return written.bytes;
}

// Replaces the class of every object of class `from` by a copy edited by `edit`.
void EditClass(nrbf::Document& doc, const std::string& prefix,
               const std::function<void(nrbf::ClassInfo&)>& edit) {
    // Remembers the edited copy for each original class, so objects that shared a class
    // description still share one afterwards and the edit runs once per class, not once per
    // object.
    std::map<const nrbf::ClassInfo*, nrbf::ClassInfoPtr> replaced;
    for (auto& o : doc.objects) {
        // rfind with position 0 can match only at the start, so this is a prefix test. An empty
        // prefix selects the class of every class object, which renameLibrary relies on.
        if (o.kind != nrbf::Object::Kind::Class || o.classInfo->name.rfind(prefix, 0) != 0) continue;
        auto& slot = replaced[o.classInfo.get()];
        if (!slot) {
            // The edit goes to a copy, so anything else still holding the original description
            // sees no change.
            auto copy = std::make_shared<nrbf::ClassInfo>(*o.classInfo);
            edit(*copy);
            slot = copy;
        }
        o.classInfo = slot;
    }
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that itself contains `from` is
    // not replaced again. `from` must not be empty, as it would match at every position.
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
}

}  // namespace

TEST(SaveFileFormat, RoundTripsFieldLists) {
    std::vector<std::vector<SavedField>> lists = {{}, Profile()};
    std::vector<SavedField> many;  // capacity 512 with a long null run behind the items
    // The second value is the negated first, so from item 1 on a decoder that mixed up the two
    // would be noticed.
    for (int i = 0; i < 300; ++i) many.push_back({fmt::format("f{}", i), int32_t{i}, int32_t{-i}});
    lists.push_back(many);
    // Extremes of each kind: an empty name, empty text beside non-empty text, an infinite mantissa
    // with the lowest 64-bit exponent, and both ends of the int range.
    lists.push_back(
        {{"", std::string(), std::string("prev")},
         {"edge", SavedBigNumber{std::numeric_limits<double>::infinity(), INT64_MIN}, SavedBigNumber{}},
         {"i", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}});
    for (const auto& fields : lists) {
        auto decoded = DecodeSaveFile(Encoded(fields));
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.fields, fields);
    }
}

// Each case starts from the same good profile and spoils one thing. A change that matched nothing
// would leave a good file, which decodes, so the case would fail instead of passing unnoticed.
TEST(SaveFileFormat, RefusesAnythingButTheExactClasses) {
    using Doc = nrbf::Document;
    struct Case {
        const char* what;
        std::function<void(Doc&)> change;
    };
    // The returned lambda keeps its own copy of the name, since it runs long after the argument of
    // this call is gone. Classes with an empty library are left as they are.
    auto renameLibrary = [](const std::string& to) {
        return [to](Doc& d) {
            EditClass(d, "", [&](nrbf::ClassInfo& c) {
                if (!c.library.empty()) c.library = to;
            });
        };
    };
    std::vector<Case> cases = {
        {"library whose name only starts with ours",
         renameLibrary("Twofold.DataX, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")},
        {"library with a public key", renameLibrary("Twofold.Data, Version=1.0.0.0, Culture=neutral, "
                                                    "PublicKeyToken=b77a5c561934e089")},
        {"library name with trailing text",
         renameLibrary("Twofold.Data, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null, Evil=1")},
        {"root class with a suffix",
         [](Doc& d) { EditClass(d, "Kelvor.Data.DataWapper", [](auto& c) { c.name += "2"; }); }},
        {"field class of another namespace",
         [](Doc& d) {
             // The prefix stops before the type argument and so covers the field classes of all
             // value kinds.
             EditClass(d, "Kelvor.Data.FieldData",
                       [](auto& c) { ReplaceAll(c.name, "Kelvor.Data.", "Kelvor.Evil."); });
         }},
        {"field instantiated on System.Object",
         [](Doc& d) {
             // The longer prefix picks only the field class instantiated on Int32; the string,
             // bool, float and big number fields stay valid.
             EditClass(d, "Kelvor.Data.FieldData`1[[System.Int32",
                       [](auto& c) { ReplaceAll(c.name, "System.Int32", "System.Object"); });
         }},
        {"field argument from another mscorlib",
         [](Doc& d) {
             // The type name stays System.Int32 and only the key token of its assembly differs, so
             // comparing type names without their assembly would not be enough.
             EditClass(d, "Kelvor.Data.FieldData`1[[System.Int32",
                       [](auto& c) { ReplaceAll(c.name, "b77a5c561934e089", "0000000000000000"); });
         }},
        {"BigNumber of another name",
         [](Doc& d) { EditClass(d, "BigNumber", [](auto& c) { c.name = "BigNumberX"; }); }},
        {"members in another order",
         [](Doc& d) {
             // Only the names trade places. The values stay in their slots, so each of the two
             // would now be read under the other's name.
             EditClass(d, "Kelvor.Data.FieldData",
                       [](auto& c) { std::swap(c.memberNames[1], c.memberNames[2]); });
         }},
        {"OnChanged holding an object",
         [](Doc& d) {
             // Objects with four members are the fields, and index 3 is OnChanged. The root serves
             // as a reference that surely exists in the document.
             for (auto& o : d.objects)
                 if (o.kind == nrbf::Object::Kind::Class && o.classInfo->memberNames.size() == 4)
                     o.members[3] = d.root;
         }},
        {"list size beyond its array",
         [](Doc& d) {
             // The object with three members is the list, and index 1 is its size. Nine is more
             // than the array behind five fields holds.
             for (auto& o : d.objects)
                 if (o.kind == nrbf::Object::Kind::Class && o.classInfo->memberNames.size() == 3)
                     o.members[1] = int32_t{9};
         }},
        {"list slot after its size in use",
         [](Doc& d) {
             // With five items stored and a size of 4, the fifth item sits in a slot the list
             // claims not to use.
             for (auto& o : d.objects)
                 if (o.kind == nrbf::Object::Kind::Class && o.classInfo->memberNames.size() == 3)
                     o.members[1] = int32_t{4};
         }},
        {"root that is a string", [](Doc& d) { d.root = d.AddString("Kelvor.Data.DataWapper"); }},
        {"field id that is a field",
         [](Doc& d) {
             // Index 0 is the field's id, which a good file stores as a string.
             for (auto& o : d.objects)
                 if (o.kind == nrbf::Object::Kind::Class && o.classInfo->memberNames.size() == 4)
                     o.members[0] = d.root;
         }},
    };
    for (const Case& c : cases) {
        auto decoded = DecodeSaveFile(Mutated(c.change));
        // A refusal has three parts: not ok, a message, and no fields, so a caller cannot pick up
        // a partly decoded list.
        EXPECT_FALSE(decoded.ok) << c.what;
        EXPECT_FALSE(decoded.error.empty()) << c.what;
        EXPECT_TRUE(decoded.fields.empty()) << c.what;
    }
}

// Every truncation and every single-byte change of a real file is either read or refused with a
// message; run under the sanitizer build this also shows that none of them touches bad memory.
TEST(SaveFileFormat, EveryTruncationAndByteChangeReadsOrFailsCleanly) {
    // Kept to three short fields because the sweep decodes the whole file again for every cut and
    // every replaced byte.
    const std::vector<uint8_t> seed = Encoded({{"Coin", int32_t{7}, int32_t{0}},
                                               {"bg", std::string("x"), std::string()},
                                               {"Score", SavedBigNumber{1, 3}, SavedBigNumber{}}});
    size_t refused = 0, read = 0;
    auto check = [&](std::span<const uint8_t> bytes) {
        auto d = DecodeSaveFile(bytes);
        if (d.ok) {
            ++read;
        } else {
            ++refused;
            // ASSERT leaves only this lambda, so the sweep goes on with the next variant after a
            // failure.
            ASSERT_FALSE(d.error.empty());
        }
    };
    // Runs from the empty file up to one byte short of the whole. Unlike a changed byte, a cut
    // must be refused every time.
    for (size_t n = 0; n < seed.size(); ++n) {
        check(std::span(seed.data(), n));
        EXPECT_FALSE(DecodeSaveFile(std::span(seed.data(), n)).ok) << "truncated to " << n;
    }
    std::vector<uint8_t> copy = seed;
    for (size_t i = 0; i < seed.size(); ++i) {
        for (const int v : test_support::ReplacementBytes(i, seed[i])) {
            // Writing back the same byte would count the untouched file as a changed one that was
            // read.
            if (v == seed[i]) continue;
            copy[i] = static_cast<uint8_t>(v);
            check(copy);
        }
        // Restores the byte, so each variant differs from the good file in a single place.
        copy[i] = seed[i];
    }
    // Shows that the sweep met both outcomes. A decoder that refused everything would pass the
    // loops above with `read` still at 0.
    EXPECT_GT(refused, 0u);
    EXPECT_GT(read, 0u);  // changes inside values are legitimate files
}
