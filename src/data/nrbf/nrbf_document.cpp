/*
 * Builds and queries the object list of a Document. AddString, AddClass and AddArray fill in the
 * fields that belong to one kind of object and hand it to Add, which appends it and returns its
 * position as a Ref. A Ref stays valid while the vector grows; a C++ reference into it may not.
 */
#include "data/nrbf/nrbf_document.h"

#include <algorithm>

namespace twofold {

namespace nrbf {

bool IsSupportedPrimitive(PrimitiveType type) {
    return PrimitiveSize(type) != 0;
}

// Bytes one value takes in the stream. 0 marks an unsupported type, which is what
// IsSupportedPrimitive tests.
int PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
            return 8;
        default:
            return 0;
    }
}

Value Object::ElementAt(uint32_t i) const {
    // The binary search relies on ascending indices. With elements at 2 and 5, asking for 3 lands
    // on 5, whose index differs, so the result is Null.
    auto it = std::lower_bound(elements.begin(), elements.end(), i,
                               [](const ArrayElement& e, uint32_t idx) { return e.index < idx; });
    if (it != elements.end() && it->index == i) return it->value;
    return Null{};
}

Ref Document::Add(Object object) {
    objects.push_back(std::move(object));
    return Ref{static_cast<uint32_t>(objects.size() - 1)};
}

Ref Document::AddString(std::string text) {
    Object o;
    o.kind = Object::Kind::String;
    o.text = std::move(text);
    return Add(std::move(o));
}

Ref Document::AddClass(ClassInfoPtr info, std::vector<Value> members, bool valueType) {
    Object o;
    o.kind = Object::Kind::Class;
    o.classInfo = std::move(info);
    o.members = std::move(members);
    o.isValueType = valueType;
    return Add(std::move(o));
}

Ref Document::AddArray(TypeRef elementType, uint32_t length, std::vector<ArrayElement> elements) {
    Object o;
    o.kind = Object::Kind::Array;
    o.elementType = std::move(elementType);
    o.length = length;
    o.elements = std::move(elements);
    return Add(std::move(o));
}

}  // namespace nrbf

}  // namespace twofold
