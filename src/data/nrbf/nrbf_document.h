#pragma once
// A small object model of one MS-NRBF stream: the objects it holds and how they refer to each
// other. The reader produces it, the writer consumes it; what the objects mean is decided above.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/nrbf/nrbf_format.h"

namespace twofold {

namespace nrbf {

// The declared type of a class member or array element.
struct TypeRef {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string library;                            // Class only: the full library name

    static TypeRef Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static TypeRef String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static TypeRef SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
    }
    static TypeRef Class(std::string name, std::string lib) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(lib)};
    }
    bool operator==(const TypeRef&) const = default;
};

struct ClassInfo {
    std::string name;
    std::string library;  // empty for a system class (one that lives in mscorlib)
    std::vector<std::string> memberNames;
    std::vector<TypeRef> memberTypes;
};
using ClassInfoPtr = std::shared_ptr<const ClassInfo>;

// Index of an object in Document::objects.
struct Ref {
    uint32_t index = 0;
    bool operator==(const Ref&) const = default;
};
struct Null {
    bool operator==(const Null&) const = default;
};

using Value = std::variant<Null, bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                           uint64_t, float, double, Ref>;

struct ArrayElement {
    uint32_t index;
    Value value;  // never Null: absent indices are null
};

struct Object {
    enum class Kind { String, Class, Array };
    Kind kind = Kind::Class;
    int32_t id = 0;  // id in the stream (reader); the writer assigns its own
    // Class objects of value types are written inline where they are used (as .NET does).
    bool isValueType = false;

    std::string text;  // String

    ClassInfoPtr classInfo;      // Class
    std::vector<Value> members;  // Class: one value per member, in member order

    TypeRef elementType;                 // Array
    uint32_t length = 0;                 // Array: declared length
    std::vector<ArrayElement> elements;  // Array: the non-null elements, ascending index

    // Element i of an array (null when absent).
    Value ElementAt(uint32_t i) const;
};

struct Document {
    std::vector<Object> objects;
    Ref root;

    Ref Add(Object object);
    const Object& at(Ref r) const { return objects.at(r.index); }
    Object& at(Ref r) { return objects.at(r.index); }

    Ref AddString(std::string text);
    Ref AddClass(ClassInfoPtr info, std::vector<Value> members, bool valueType = false);
    Ref AddArray(TypeRef elementType, uint32_t length, std::vector<ArrayElement> elements);
};

}  // namespace nrbf

}  // namespace twofold
