/*
 * Checks that the record reader accepts what the writer makes and refuses streams that are
 * malformed, dangerous or too large, and tests the type-name and UTF-8 checks on their own. The
 * hostile streams are put together record by record with chained calls on Bytes, which can produce
 * what the writer would not. Each refusal is matched on part of its error text, so a case passes
 * only if the intended check stopped it and not some other one. The size tests pair streams at a
 * limit with streams just past it.
 */
#include "data/nrbf/nrbf_reader.h"

#include <gtest/gtest.h>

#include "data/nrbf/nrbf_writer.h"
#include "data/nrbf/type_name.h"
#include "data/nrbf/utf8.h"
#include "nrbf_test_support.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

using nrbf::RecordType;
using nrbf_test::Bytes;

namespace {

// An accepted stream gives an empty text, which contains none of the expected parts, so a stream
// that should have been refused fails its case.
std::string ErrorOf(const Bytes& bytes) {
    auto r = nrbf::Read(bytes.b);
    return r.ok ? std::string() : r.error;
}

// A system class with one Object-typed member, used to carry a value of any record kind.
Bytes& HolderClass(Bytes& b, int32_t id) {
    // Writes the object id, the class name, one member called "v" and its type, and stops just
    // before the member's value. Whatever record the caller adds next becomes that value.
    return b.rec(RecordType::SystemClassWithMembersAndTypes).i32(id).str("Holder").i32(1).str("v").u8(2);
}

}  // namespace

TEST(NrbfReader, ReadsWhatTheWriterWrote) {
    nrbf::Document doc;
    auto info = std::make_shared<nrbf::ClassInfo>();
    info->name = "Outer";
    info->library = "Lib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    info->memberNames = {"name", "count", "items", "any"};
    info->memberTypes = {nrbf::TypeRef::String(),
                         nrbf::TypeRef::Primitive(nrbf::PrimitiveType::Int64),
                         {nrbf::BinaryType::ObjectArray, nrbf::PrimitiveType::None, {}, {}},
                         {nrbf::BinaryType::Object, nrbf::PrimitiveType::None, {}, {}}};
    nrbf::Ref name = doc.AddString("n\xc3\xa4me");
    // 300 slots with two filled: null runs of both encodings.
    nrbf::Ref items = doc.AddArray({nrbf::BinaryType::Object, nrbf::PrimitiveType::None, {}, {}}, 300, {});
    doc.root = doc.AddClass(info, {name, int64_t{-5}, items, double{2.5}});
    // Elements are pairs of slot and value, and slots not named are null. Slots 2 to 298 make a
    // run of 297 nulls, too long for a count of one byte, while slot 0 is a run of one. Slot 299
    // points back at the root and closes a cycle.
    doc.at(items).elements = {{1, name}, {299, doc.root}};

    auto written = nrbf::Write(doc);
    ASSERT_TRUE(written.ok) << written.error;
    auto read = nrbf::Read(written.bytes);
    ASSERT_TRUE(read.ok) << read.error;
    const nrbf::Object& root = read.document.at(read.document.root);
    EXPECT_EQ(root.classInfo->name, "Outer");
    EXPECT_EQ(root.classInfo->library, info->library);
    EXPECT_EQ(read.document.at(std::get<nrbf::Ref>(root.members[0])).text, "n\xc3\xa4me");
    EXPECT_EQ(std::get<int64_t>(root.members[1]), -5);
    EXPECT_EQ(std::get<double>(root.members[3]), 2.5);
    const nrbf::Object& arr = read.document.at(std::get<nrbf::Ref>(root.members[2]));
    EXPECT_EQ(arr.length, 300u);
    // Only the filled slots are stored, though the array keeps its declared length of 300.
    ASSERT_EQ(arr.elements.size(), 2u);
    // The same string is used twice, and after reading both places must still refer to one object,
    // not to two equal copies.
    EXPECT_EQ(std::get<nrbf::Ref>(arr.ElementAt(1)), std::get<nrbf::Ref>(root.members[0]));
    EXPECT_EQ(std::get<nrbf::Ref>(arr.ElementAt(299)), read.document.root);  // a cycle is fine
    // A slot without a stored element reads as null.
    EXPECT_TRUE(std::holds_alternative<nrbf::Null>(arr.ElementAt(150)));
}

TEST(NrbfReader, RefusesMalformedAndDangerousStreams) {
    // The cases run from the first bytes of a stream to its end marker, and each breaks one rule
    // while the rest stays as valid as it can.
    struct Case {
        const char* what;
        Bytes bytes;
        const char* expected;  // part of the error text
    };
    std::vector<Case> cases;
    {
        Bytes b;
        cases.push_back({"empty input", b, "unexpected end"});
    }
    {
        Bytes b;
        b.header().rec(RecordType::MethodCall).i32(0);
        cases.push_back({"method call", b, "method-call"});
    }
    {
        Bytes b;
        b.header()
            .rec(RecordType::SystemClassWithMembersAndTypes)
            .i32(1)
            .str("System.DelegateSerializationHolder");
        // The class has no members at all, so it is the name alone that gets it refused.
        b.i32(0).end();
        cases.push_back({"delegate holder", b, "refused class"});
    }
    {
        Bytes b;
        // No object has the id 7. References may point forward, so this can be judged only once
        // the whole stream is read.
        HolderClass(b.header(), 1).rec(RecordType::MemberReference).i32(7).end();
        cases.push_back({"dangling reference", b, "dangling"});
    }
    {
        Bytes b;
        // The holder already has id 1, so a reference to 1 would have two possible targets.
        HolderClass(b.header(), 1).rec(RecordType::BinaryObjectString).i32(1).str("x").end();
        cases.push_back({"duplicate id", b, "duplicate id"});
    }
    {
        Bytes b;
        // These two bytes are a long form of the slash, which UTF-8 allows only as the single byte
        // 2F.
        HolderClass(b.header(), 1).rec(RecordType::BinaryObjectString).i32(2).str("\xc0\xaf").end();
        cases.push_back({"overlong UTF-8", b, "UTF-8"});
    }
    {
        Bytes b;
        // Each prefix byte carries seven bits of the length. Four full bytes give 28, which leaves
        // room for three more, but the fifth byte brings seven.
        HolderClass(b.header(), 1)
            .rec(RecordType::BinaryObjectString)
            .i32(2)
            .u8(0xFF)
            .u8(0xFF)
            .u8(0xFF)
            .u8(0xFF);
        b.u8(0x7F).end();
        cases.push_back({"length prefix over 31 bits", b, "too long"});
    }
    {
        Bytes b;
        // 0x81 0x00 spells the length 1 in two bytes although 0x01 would do. The text itself fits,
        // so only the form of the prefix is wrong.
        HolderClass(b.header(), 1)
            .rec(RecordType::BinaryObjectString)
            .i32(2)
            .u8(0x81)
            .u8(0x00)
            .raw("x")
            .end();
        cases.push_back({"length prefix not minimal", b, "shortest"});
    }
    {
        Bytes b;
        // The prefix reads 127 + 127 * 128 + 3 * 16384 = 65535, with a single byte left in the
        // stream.
        HolderClass(b.header(), 1)
            .rec(RecordType::BinaryObjectString)
            .i32(2)
            .u8(0xFF)
            .u8(0xFF)
            .u8(0x03)
            .end();
        cases.push_back({"string longer than the input", b, "longer than the data"});
    }
    {
        Bytes b;
        // The count claims over two billion members with next to nothing behind it; it has to be
        // refused before any room is set aside for them.
        b.header().rec(RecordType::SystemClassWithMembersAndTypes).i32(1).str("C").i32(0x7FFFFFFF).end();
        cases.push_back({"huge member count", b, "member count"});
    }
    {
        Bytes b;
        b.header().rec(RecordType::ArraySinglePrimitive).i32(1).i32(0x7FFFFFFF).u8(8).end();
        cases.push_back({"huge primitive array", b, "array longer"});
    }
    {
        // Objects nested inline far beyond any real file: must fail cleanly, not recurse.
        Bytes b;
        b.header();
        // Each array has one slot, and the next array is its element, so the depth grows by one
        // with every record.
        for (int i = 1; i <= 100000; ++i) b.rec(RecordType::ArraySingleObject).i32(i).i32(1);
        cases.push_back({"deep nesting", b, "nest too deeply"});
    }
    {
        Bytes b;
        // The stream is complete before the extra byte, so everything up to the end marker was
        // accepted.
        HolderClass(b.header(), 1).rec(RecordType::ObjectNull).end().u8(0);
        cases.push_back({"trailing data", b, "after the end"});
    }
    {
        Bytes b;
        HolderClass(b.header(), 1).rec(RecordType::ObjectNull);
        cases.push_back({"no message end", b, "unexpected end"});
    }
    {
        Bytes b;
        // The header names object 2 as the root, but the only object in the stream is number 1.
        HolderClass(b.header(2), 1).rec(RecordType::ObjectNull).end();
        cases.push_back({"root missing", b, "root object missing"});
    }
    {
        Bytes b;
        // This record borrows the class layout of object 5, which the stream never defined.
        b.header().rec(RecordType::ClassWithId).i32(1).i32(5).end();
        cases.push_back({"class id without metadata", b, "metadata"});
    }
    {
        Bytes b;
        // The class refers to library 9, but no library record came before it.
        b.header().rec(RecordType::ClassWithMembersAndTypes).i32(1).str("C").i32(0).i32(9).end();
        cases.push_back({"unknown library", b, "unknown library"});
    }
    {
        Bytes b;
        // The array has three slots and the run would fill four.
        b.header()
            .rec(RecordType::ArraySingleObject)
            .i32(1)
            .i32(3)
            .rec(RecordType::ObjectNullMultiple)
            .i32(4)
            .end();
        cases.push_back({"null run past the array", b, "null run"});
    }
    {
        Bytes b;
        // This kind of record names its members without their types, so the reader could not tell
        // how to read the values.
        b.header().rec(RecordType::ClassWithMembers).i32(1).str("C").i32(0).i32(2).end();
        cases.push_back({"class without member types", b, "without member types"});
    }
    {
        Bytes b;
        HolderClass(b.header(), 1).rec(RecordType::MemberPrimitiveTyped).u8(13).end();
        cases.push_back({"DateTime primitive", b, "unsupported primitive"});
    }
    for (const Case& c : cases) {
        std::string error = ErrorOf(c.bytes);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": got \"" << error << "\"";
    }
}

// What a stream makes the reader hold is bounded by what the stream could fill: member slots by the
// bytes left (a nested object cannot claim its parent's bytes again), objects by a cap.
TEST(NrbfReader, WhatAStreamDeclaresIsBoundedByWhatItCanHold) {
    // An object of a class of `members` Object members, then `depth` more of that class, each in
    // the first slot of the one before, then `nulls` null members.
    const auto nested = [](int32_t members, int depth, size_t nulls) {
        Bytes b;
        b.header(1).rec(RecordType::SystemClassWithMembersAndTypes).i32(1).str("N").i32(members);
        // A zero is the length of an empty name, so each member costs one byte here and one more
        // for its type.
        for (int32_t i = 0; i < members; ++i) b.u8(0);
        for (int32_t i = 0; i < members; ++i) b.u8(static_cast<uint8_t>(nrbf::BinaryType::Object));
        // The nested objects get the ids 2, 3 and so on, and each takes its layout from object 1.
        for (int d = 0; d < depth; ++d) b.rec(RecordType::ClassWithId).i32(2 + d).i32(1);
        for (size_t i = 0; i < nulls; ++i) b.rec(RecordType::ObjectNull);
        return b.end();
    };
    // Every string is really in the stream, at six bytes each, so the bytes left cannot stop them
    // and only the cap on objects does.
    const auto strings = [](int32_t count) {
        Bytes b;
        b.header(1);
        for (int32_t i = 1; i <= count; ++i) b.rec(RecordType::BinaryObjectString).i32(i).str("");
        return b.end();
    };
    // The payload is there in full, so going over the cap is the only thing that can be wrong with
    // the longer array.
    const auto bytesArray = [](int32_t length) {
        Bytes b;
        b.header(1).rec(RecordType::ArraySinglePrimitive).i32(1).i32(length).u8(2);  // Byte
        for (int32_t i = 0; i < length; ++i) b.u8(7);
        return b.end();
    };
    // The caps are tried at the limit and one past it: 16384 objects load and 16385 do not, 262144
    // values load and 262145 do not.
    const struct {
        const char* what;
        Bytes bytes;
        const char* expected;  // part of the error text; empty: read
    } cases[] = {
        {"two nested objects' slots fit", nested(1000, 1, 1999), ""},
        {"a nested object claims its parent's bytes", nested(1000, 2, 1500), "member values exceed the data"},
        {"deep nesting of large objects", nested(4000, 31, 4000), "member values exceed the data"},
        {"objects up to the cap", strings(1 << 14), ""},
        {"more objects than the cap", strings((1 << 14) + 1), "too many objects"},
        {"a class declaring more members than the cap", nested((1 << 14) + 1, 0, (1 << 14) + 1),
         "too many class members"},
        {"more values than the cap", bytesArray((1 << 18) + 1), "too many values"},
        {"values up to the cap", bytesArray(1 << 18), ""},
    };
    for (const auto& c : cases) {
        const auto r = nrbf::Read(c.bytes.b);
        // An empty expected text marks a stream that must be read without error.
        if (*c.expected == 0) {
            EXPECT_TRUE(r.ok) << c.what << ": " << r.error;
        } else {
            EXPECT_FALSE(r.ok) << c.what;
            EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.what << ": got \"" << r.error << "\"";
        }
    }
}

TEST(NrbfReader, HugeNullRunsCostNoMemory) {
    // A declared length of two billion filled by one null run: read without allocating per slot.
    Bytes b;
    // The run's count equals the declared length, so one record of a few bytes fills every slot
    // and the array is valid.
    b.header().rec(RecordType::ArraySingleObject).i32(1).i32(0x7FFFFFFF).rec(RecordType::ObjectNullMultiple);
    b.i32(0x7FFFFFFF).end();
    auto r = nrbf::Read(b.b);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.document.at(r.document.root).length, 0x7FFFFFFFu);
    // The length is only a number; nothing is stored for the null slots, which keeps this stream
    // cheap to read.
    EXPECT_TRUE(r.document.at(r.document.root).elements.empty());
}

TEST(NrbfTypeNames, ParsesNamesPartByPart) {
    auto a = nrbf::ParseAssemblyName("Twofold.Data, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "Twofold.Data");
    EXPECT_EQ(a->version, "1.0.0.0");
    EXPECT_EQ(a->publicKeyToken, "null");
    // The name is taken whole up to the comma, so Twofold.DataX is not mistaken for Twofold.Data.
    // Culture and token may be left out.
    EXPECT_EQ(nrbf::ParseAssemblyName("Twofold.DataX, Version=1.0.0.0")->name, "Twofold.DataX");
    // In turn: an empty name, a version with two parts, a key given twice, an unknown key, a part
    // without a value, an empty value, and brackets in the name.
    for (const char* bad : {"", "A, Version=1.0", "A, Version=1.0.0.0, Version=1.0.0.0", "A, Evil=1", "A,B",
                            "A, Culture=", "A[[x]]"})
        EXPECT_FALSE(nrbf::ParseAssemblyName(bad)) << bad;

    auto g = nrbf::ParseGenericTypeName(
        "Kelvor.Data.FieldData`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->name, "Kelvor.Data.FieldData`1");
    EXPECT_EQ(g->argument, "System.Int32");
    EXPECT_EQ(g->argumentAssembly.name, "mscorlib");
    // A generic argument may not be generic itself, and the next line shows that it has to name
    // its assembly.
    EXPECT_FALSE(nrbf::ParseGenericTypeName("X`1[[Y`1[[Z, A]], B]]"));
    EXPECT_FALSE(nrbf::ParseGenericTypeName("X`1[[Y]]"));
}

TEST(NrbfUtf8, RejectsEveryKindOfMalformedSequence) {
    // One character each of two, three and four bytes beside plain ASCII, so every allowed length
    // is covered.
    EXPECT_TRUE(nrbf::IsValidUtf8("plain \xc3\xa4 \xe6\xbc\xa2 \xf0\x9f\x98\x80"));
    // In turn: a continuation byte with no start, a cut two-byte sequence, overlong forms of two
    // and three bytes, the surrogate U+D800, U+110000 just past the last code point, a five-byte
    // form, and a cut three-byte sequence.
    for (const char* bad : {"\x80", "\xc3", "\xc0\x80", "\xe0\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                            "\xf8\x88\x80\x80\x80", "\xe6\xbc"})
        EXPECT_FALSE(nrbf::IsValidUtf8(bad)) << testing::PrintToString(bad);
}
