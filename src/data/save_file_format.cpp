/*
 * Converts between a list of saved fields and the bytes of a .NET object graph: a wrapper object,
 * its list, the list's backing array and one FieldData object per field. Encoding builds the whole
 * Document in memory and then passes it to the NRBF writer. Decoding lets the NRBF reader build a
 * Document and then walks it from the root, checking names, libraries and members before it takes
 * values out. The index into ValueKinds ties the two directions together, as it is also the index
 * of the alternative in SavedValue.
 */
#include "data/save_file_format.h"

#include <bit>
#include <memory>
#include <optional>

#include "data/nrbf/nrbf_reader.h"
#include "data/nrbf/nrbf_writer.h"
#include "data/nrbf/type_name.h"

namespace twofold {

namespace Kelvor::Data {
namespace {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::ClassInfoPtr;
using nrbf::PrimitiveType;
using nrbf::TypeRef;

constexpr const char* kWrapperClass = "Kelvor.Data.DataWapper";
constexpr const char* kFieldInterface = "Kelvor.Data.IFieldData";
constexpr const char* kFieldClass = "Kelvor.Data.FieldData`1";
constexpr const char* kListClass = "System.Collections.Generic.List`1";
constexpr const char* kActionClass = "System.Action`1";
constexpr const char* kBigNumberClass = "BigNumber";

// One value type a FieldData may be instantiated on.
struct ValueKind {
    const char* typeName;  // the generic argument
    bool ourLibrary;       // BigNumber lives in our library, the rest in mscorlib
    TypeRef memberType;
};

// EncodeValue and Decoder::Value switch on the same index, so a new type needs the same position
// here, in SavedValue and in both switches.
const std::vector<ValueKind>& ValueKinds() {
    // In the order of SavedValue's alternatives.
    static const std::vector<ValueKind> kinds = {
        {"System.Int32", false, TypeRef::Primitive(PrimitiveType::Int32)},
        {"System.Single", false, TypeRef::Primitive(PrimitiveType::Single)},
        {"System.String", false, TypeRef::String()},
        {"System.Boolean", false, TypeRef::Primitive(PrimitiveType::Boolean)},
        {kBigNumberClass, true, TypeRef::Class(kBigNumberClass, kDataLibrary)},
    };
    return kinds;
}

// The argument as it stands between the double brackets of a generic name: the type name, a comma
// and a space, then the full library name.
std::string Qualified(const ValueKind& kind) {
    return std::string(kind.typeName) + ", " + (kind.ourLibrary ? kDataLibrary : kCoreLibrary);
}
// The outer name already ends in its arity, so "System.Action`1" and an argument X give
// "System.Action`1[[X]]".
std::string GenericName(const char* outer, const std::string& qualifiedArgument) {
    return std::string(outer) + "[[" + qualifiedArgument + "]]";
}
std::string ListName() {
    return GenericName(kListClass, std::string(kFieldInterface) + ", " + kDataLibrary);
}

// The version is not compared, so a file that names another version of the library is still
// accepted.
bool IsOurLibrary(const nrbf::AssemblyName& a) {
    return a.name == kDataLibraryName && a.culture == "neutral" && a.publicKeyToken == "null";
}
bool IsCoreLibrary(const nrbf::AssemblyName& a) {
    return a.name == "mscorlib" && a.culture == "neutral" && a.publicKeyToken == "b77a5c561934e089";
}
bool IsOurLibrary(const std::string& text) {
    auto parsed = nrbf::ParseAssemblyName(text);
    return parsed && IsOurLibrary(*parsed);
}
// Goes through IsOurLibrary instead of comparing the library text, so here too the version may
// differ.
bool IsOurClassType(const TypeRef& t, const char* name) {
    return t.binaryType == BinaryType::Class && t.className == name && IsOurLibrary(t.library);
}

// ---- writing ----

struct Classes {
    // Each class description is made once and shared, because the writer recognises a repeated
    // class by its ClassInfo pointer.
    ClassInfoPtr wrapper, list, bigNumber;
    std::vector<ClassInfoPtr> fields;  // by ValueKind, made on first use
};

ClassInfoPtr MakeClass(std::string name, std::string library, std::vector<std::string> names,
                       std::vector<TypeRef> types) {
    auto c = std::make_shared<ClassInfo>();
    c->name = std::move(name);
    c->library = std::move(library);
    c->memberNames = std::move(names);
    c->memberTypes = std::move(types);
    return c;
}

// The current and the previous value have the same type, and the type of OnChanged is built on the
// same argument, so one kind settles all three.
ClassInfoPtr FieldClass(size_t kind) {
    const ValueKind& k = ValueKinds()[kind];
    std::string argument = Qualified(k);
    return MakeClass(GenericName(kFieldClass, argument), kDataLibrary, {"_id", "_data", "last", "OnChanged"},
                     {TypeRef::String(), k.memberType, k.memberType,
                      TypeRef::SystemClass(GenericName(kActionClass, argument))});
}

nrbf::Value EncodeValue(nrbf::Document& doc, Classes& classes, const SavedValue& v, bool nullWhenEmpty) {
    switch (v.index()) {
        case 0:
            return std::get<int32_t>(v);
        case 1:
            return std::get<float>(v);
        case 2: {
            const std::string& s = std::get<std::string>(v);
            // An empty previous value is stored as null, while an empty current value stays a
            // string object. The decoder reads both back as empty.
            if (s.empty() && nullWhenEmpty) return nrbf::Null{};
            return doc.AddString(s);
        }
        case 3:
            return std::get<bool>(v);
        // The last alternative, a BigNumber. Its class description is made when the first one
        // turns up and reused after that.
        default: {
            const auto& b = std::get<SavedBigNumber>(v);
            if (!classes.bigNumber)
                classes.bigNumber = MakeClass(
                    kBigNumberClass, kDataLibrary, {"Value", "exponent"},
                    {TypeRef::Primitive(PrimitiveType::Double), TypeRef::Primitive(PrimitiveType::Int64)});
            return doc.AddClass(classes.bigNumber, {b.Value, b.exponent}, true);
        }
    }
}

// ---- reading ----

struct Decoder {
    // Borrowed, so the document must outlive the decoder.
    const nrbf::Document& doc;
    std::string error;

    // Keeps the first message and returns false, so that a check can report and leave in one
    // statement.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    // Gives nullptr for anything but a reference to a class object; the caller words the error,
    // since it knows what it expected.
    const nrbf::Object* ClassAt(const nrbf::Value& v) {
        if (!std::holds_alternative<nrbf::Ref>(v)) return nullptr;
        const nrbf::Object& o = doc.at(std::get<nrbf::Ref>(v));
        return o.kind == nrbf::Object::Kind::Class ? &o : nullptr;
    }

    // Names must match in number and order, because the callers then take members by position.
    bool Members(const ClassInfo& c, const std::vector<std::string>& names) {
        if (c.memberNames != names) return Fail("unexpected members in " + c.name);
        return true;
    }

    bool String(const nrbf::Value& v, std::string& out) {
        // Null counts as an empty string, which is how the encoder stores an empty previous value.
        if (std::holds_alternative<nrbf::Null>(v)) {
            out.clear();
            return true;
        }
        if (std::holds_alternative<nrbf::Ref>(v)) {
            const nrbf::Object& o = doc.at(std::get<nrbf::Ref>(v));
            if (o.kind == nrbf::Object::Kind::String) {
                out = o.text;
                return true;
            }
        }
        return Fail("a string member holds something else");
    }

    // The value type of a FieldData class, or nullopt when it is not one we know.
    std::optional<size_t> FieldKind(const ClassInfo& c) {
        auto generic = nrbf::ParseGenericTypeName(c.name);
        if (!generic || generic->name != kFieldClass || !IsOurLibrary(c.library)) return std::nullopt;
        for (size_t k = 0; k < ValueKinds().size(); ++k) {
            const ValueKind& kind = ValueKinds()[k];
            if (generic->argument != kind.typeName) continue;
            // The type name alone is not enough: "System.Int32" from our own library, or
            // "BigNumber" from mscorlib, is refused.
            bool libraryOk = kind.ourLibrary ? IsOurLibrary(generic->argumentAssembly)
                                             : IsCoreLibrary(generic->argumentAssembly);
            if (!libraryOk) return std::nullopt;
            return k;
        }
        return std::nullopt;
    }

    bool Value(size_t kind, const nrbf::Value& v, SavedValue& out) {
        switch (kind) {
            case 0:
                if (!std::holds_alternative<int32_t>(v)) return Fail("integer field holds something else");
                out = std::get<int32_t>(v);
                return true;
            case 1:
                if (!std::holds_alternative<float>(v)) return Fail("float field holds something else");
                out = std::get<float>(v);
                return true;
            case 2: {
                std::string s;
                if (!String(v, s)) return false;
                out = std::move(s);
                return true;
            }
            case 3:
                if (!std::holds_alternative<bool>(v)) return Fail("boolean field holds something else");
                out = std::get<bool>(v);
                return true;
            default: {
                const nrbf::Object* o = ClassAt(v);
                if (!o) return Fail("BigNumber field holds something else");
                const ClassInfo& c = *o->classInfo;
                if (c.name != kBigNumberClass || !IsOurLibrary(c.library))
                    return Fail("unknown class " + c.name);
                if (!Members(c, {"Value", "exponent"})) return false;
                // Checked before the std::get calls below, which throw when the value holds
                // another type.
                if (c.memberTypes[0] != TypeRef::Primitive(PrimitiveType::Double) ||
                    c.memberTypes[1] != TypeRef::Primitive(PrimitiveType::Int64))
                    return Fail("BigNumber members have unexpected types");
                out = SavedBigNumber{std::get<double>(o->members[0]), std::get<int64_t>(o->members[1])};
                return true;
            }
        }
    }

    bool Field(const nrbf::Object& o, SavedField& out) {
        const ClassInfo& c = *o.classInfo;
        auto kind = FieldKind(c);
        if (!kind) return Fail("unknown class " + c.name);
        if (!Members(c, {"_id", "_data", "last", "OnChanged"})) return false;
        const ValueKind& k = ValueKinds()[*kind];
        TypeRef action = TypeRef::SystemClass(GenericName(kActionClass, Qualified(k)));
        // Only the kind of OnChanged is checked here. Its name holds a library version, so it is
        // parsed and compared by parts further down.
        bool typesOk =
            c.memberTypes[0] == TypeRef::String() && c.memberTypes[3].binaryType == BinaryType::SystemClass;
        // BigNumber carries a library name with a version, so its two members are compared by
        // parts; the other kinds can be compared directly.
        if (typesOk && k.ourLibrary) {
            typesOk = IsOurClassType(c.memberTypes[1], kBigNumberClass) &&
                      IsOurClassType(c.memberTypes[2], kBigNumberClass);
        } else if (typesOk) {
            typesOk = c.memberTypes[1] == k.memberType && c.memberTypes[2] == k.memberType;
        }
        if (typesOk) {
            auto generic = nrbf::ParseGenericTypeName(c.memberTypes[3].className);
            typesOk = generic && generic->name == kActionClass && generic->argument == k.typeName &&
                      (k.ourLibrary ? IsOurLibrary(generic->argumentAssembly)
                                    : IsCoreLibrary(generic->argumentAssembly));
        }
        if (!typesOk) return Fail("members of " + c.name + " have unexpected types");
        // A stored handler is refused, as SavedField has no place for one.
        if (!std::holds_alternative<nrbf::Null>(o.members[3])) return Fail("OnChanged must be null");
        // Stops at the first member that fails, whose message is already set by then.
        return String(o.members[0], out.id) && Value(*kind, o.members[1], out.data) &&
               Value(*kind, o.members[2], out.last);
    }

    // Appends fields as it goes, so after a failure the vector may hold those read before it.
    bool Run(std::vector<SavedField>& fields) {
        const nrbf::Object& root = doc.at(doc.root);
        if (root.kind != nrbf::Object::Kind::Class) return Fail("root is not a DataWapper");
        const ClassInfo& rc = *root.classInfo;
        if (rc.name != kWrapperClass || !IsOurLibrary(rc.library))
            return Fail("root is not a DataWapper: " + rc.name);
        if (!Members(rc, {"datas"})) return false;

        const nrbf::Object* list = ClassAt(root.members[0]);
        if (!list) return Fail("datas is not a list");
        const ClassInfo& lc = *list->classInfo;
        auto generic = nrbf::ParseGenericTypeName(lc.name);
        // The list itself is a system class and so has no library, but its argument must be the
        // interface from our library.
        if (!lc.library.empty() || !generic || generic->name != kListClass ||
            generic->argument != kFieldInterface || !IsOurLibrary(generic->argumentAssembly))
            return Fail("datas is not a List<IFieldData>: " + lc.name);
        if (!Members(lc, {"_items", "_size", "_version"})) return false;
        // The type of _size has to be known before std::get takes it as an int32_t below.
        if (!IsOurClassType(lc.memberTypes[0], "Kelvor.Data.IFieldData[]") ||
            lc.memberTypes[1] != TypeRef::Primitive(PrimitiveType::Int32) ||
            lc.memberTypes[2] != TypeRef::Primitive(PrimitiveType::Int32))
            return Fail("list members have unexpected types");
        int32_t size = std::get<int32_t>(list->members[1]);

        // Null is refused even for an empty list; the encoder writes an array of length 0 in that
        // case.
        if (!std::holds_alternative<nrbf::Ref>(list->members[0])) return Fail("list has no backing array");
        const nrbf::Object& items = doc.at(std::get<nrbf::Ref>(list->members[0]));
        if (items.kind != nrbf::Object::Kind::Array || !IsOurClassType(items.elementType, kFieldInterface))
            return Fail("list backing array has the wrong element type");
        // The sign is tested before the cast, which would turn -1 into 4294967295. A size equal to
        // the length is a full list and is allowed.
        if (size < 0 || static_cast<uint32_t>(size) > items.length) return Fail("list size out of range");
        // Only the first `size` slots are in use, each holding a field; the rest are empty.
        if (items.elements.size() != static_cast<size_t>(size))
            return Fail("list slots do not match its size");
        fields.clear();
        fields.reserve(items.elements.size());
        for (size_t i = 0; i < items.elements.size(); ++i) {
            const nrbf::ArrayElement& e = items.elements[i];
            // Together with the count above, this pins the filled slots to 0 up to size - 1. With
            // size 3, slots 0, 1 and 3 pass the count but fail here at i = 2.
            if (e.index != i) return Fail("list slots do not match its size");
            const nrbf::Object* field = ClassAt(e.value);
            if (!field) return Fail("list element is not a field");
            SavedField f;
            if (!Field(*field, f)) return false;
            fields.push_back(std::move(f));
        }
        return true;
    }
};

}  // namespace

EncodeResult EncodeSaveFile(const std::vector<SavedField>& fields) {
    EncodeResult result;
    nrbf::Document doc;
    Classes classes;
    // One slot per kind, left null until a field of that kind comes up.
    classes.fields.resize(ValueKinds().size());
    classes.wrapper = MakeClass(kWrapperClass, kDataLibrary, {"datas"}, {TypeRef::SystemClass(ListName())});
    classes.list =
        MakeClass(ListName(), "", {"_items", "_size", "_version"},
                  {TypeRef::Class(std::string(kFieldInterface) + "[]", kDataLibrary),
                   TypeRef::Primitive(PrimitiveType::Int32), TypeRef::Primitive(PrimitiveType::Int32)});

    // The list does not exist yet, so its member starts as null and is set once the list has been
    // added.
    doc.root = doc.AddClass(classes.wrapper, {nrbf::Null{}});
    // The capacity a list reaches when its items are added one by one: 0, then 4, doubling.
    size_t count = fields.size();
    // No fields give 0, one to four give 4, five give 8 and nine give 16. The spare slots have no
    // elements, so the writer fills them with a null run, three nulls for five fields.
    uint32_t capacity = count == 0 ? 0 : static_cast<uint32_t>(std::max<size_t>(4, std::bit_ceil(count)));
    nrbf::Ref array = doc.AddArray(TypeRef::Class(kFieldInterface, kDataLibrary), capacity, {});
    // The second count is _version, which List raises by one for each Add.
    nrbf::Ref list =
        doc.AddClass(classes.list, {array, static_cast<int32_t>(count), static_cast<int32_t>(count)});
    doc.at(doc.root).members[0] = list;

    std::vector<nrbf::ArrayElement> elements;
    for (size_t i = 0; i < count; ++i) {
        const SavedField& f = fields[i];
        size_t kind = f.data.index();
        // Both values go into one FieldData object, whose class declares a single type for the
        // two.
        if (f.last.index() != kind) {
            result.error = "field " + f.id + " has a previous value of another type";
            return result;
        }
        if (!classes.fields[kind]) classes.fields[kind] = FieldClass(kind);
        nrbf::Value id = doc.AddString(f.id);
        nrbf::Value data = EncodeValue(doc, classes, f.data, false);
        nrbf::Value last = EncodeValue(doc, classes, f.last, true);
        nrbf::Ref field = doc.AddClass(classes.fields[kind], {id, data, last, nrbf::Null{}});
        elements.push_back({static_cast<uint32_t>(i), field});
    }
    // The array was added empty and is filled through its Ref now. The loop gave the elements
    // rising indexes without gaps, as WriteArray requires.
    doc.at(array).elements = std::move(elements);

    nrbf::WriteResult written = nrbf::Write(doc);
    if (!written.ok) {
        result.error = written.error;
        return result;
    }
    result.ok = true;
    result.bytes = std::move(written.bytes);
    return result;
}

DecodeResult DecodeSaveFile(std::span<const uint8_t> bytes) {
    DecodeResult result;
    nrbf::ReadResult read = nrbf::Read(bytes);
    if (!read.ok) {
        result.error = read.error;
        return result;
    }
    // The decoder refers to read.document, which lives until this function returns.
    Decoder decoder{read.document, {}};
    if (!decoder.Run(result.fields)) {
        result.error = decoder.error;
        // Drops the fields read before the failure, so the caller gets all of them or none.
        result.fields.clear();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace Kelvor::Data

}  // namespace twofold
