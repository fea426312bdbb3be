/*
 * Converts property values between the types a binding can carry and finds table entries by name.
 * ConvertTo passes a matching value through, makes text with ToText, and otherwise reads the value
 * as a double in Number before fitting it to the wanted type. The lookups return pointers into the
 * table's own vectors, so these hold only while the table lives and its vectors do not grow.
 */
#include "binding/property_table.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace twofold {

namespace Kelvor::MVVM::Binding {

// Relies on PropertyType and the variant listing their types in the same order: a float is
// alternative 2 and PropertyType::Float is 2. Reorder both or neither.
PropertyType TypeOf(const PropertyValue& v) {
    return static_cast<PropertyType>(v.index());
}

std::string ToText(const PropertyValue& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&v)) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, *f);  // shortest text that reads back
        return std::string(buf, r.ptr);
    }
    if (const auto* n = std::get_if<BigNumber>(&v)) return n->ToString();
    return std::get<std::string>(v);
}

namespace {
std::optional<double> Number(const PropertyValue& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (const auto* i = std::get_if<int32_t>(&v)) return *i;
    if (const auto* f = std::get_if<float>(&v)) return *f;
    if (const auto* big = std::get_if<BigNumber>(&v)) {
        const double d = static_cast<double>(*big);
        if (!std::isfinite(d)) return std::nullopt;
        return d;
    }
    const std::string& s = std::get<std::string>(v);
    if (s == "True" || s == "true") return 1.0;
    if (s == "False" || s == "false") return 0.0;
    double d = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    // The whole text has to be a number: "12px" stops after 12 and is refused, and so is " 5",
    // since from_chars skips no leading space.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}
}  // namespace

std::optional<PropertyValue> ConvertTo(const PropertyValue& v, PropertyType type) {
    if (TypeOf(v) == type) return v;
    if (type == PropertyType::String) return PropertyValue(ToText(v));
    const std::optional<double> n = Number(v);
    if (!n) return std::nullopt;
    switch (type) {
        case PropertyType::Bool:
            return PropertyValue(*n != 0);
        case PropertyType::Int:
            // Tested before rounding so that the cast fits: 3000000000 gives nothing. lround takes
            // halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
            if (*n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
            return PropertyValue(static_cast<int32_t>(std::lround(*n)));
        case PropertyType::Float:
            if (std::abs(*n) > std::numeric_limits<float>::max()) return std::nullopt;
            return PropertyValue(static_cast<float>(*n));
        case PropertyType::BigNumber:
            return PropertyValue(BigNumber(*n).compressed());
        case PropertyType::String:
            break;
    }
    return std::nullopt;
}

const PropertyInfo* PropertyTable::FindProperty(const std::string& name) const {
    // The first match wins, so a second property of the same name is not reached.
    for (const PropertyInfo& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

const CollectionInfo* PropertyTable::FindCollection(const std::string& name) const {
    for (const CollectionInfo& c : collections)
        if (c.name == name) return &c;
    return nullptr;
}

const EventInfo* PropertyTable::FindEvent(const std::string& name) const {
    for (const EventInfo& e : events)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace Kelvor::MVVM::Binding

}  // namespace twofold
