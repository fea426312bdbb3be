#pragma once
// The names a binding can reach on an object. C++ has no run-time lookup of members, so every
// bindable type lists its properties (name, type, get, set) and its change events in a table:
//
//   const PropertyTable& Properties() const override {
//       static const PropertyTable table = PropertyTable::Of<UILoading>()
//           .Property("process", &UILoading::process, &UILoading::set_process);
//       return table;
//   }
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/listeners/listener_list.h"
#include "base/numbers/big_number.h"

namespace twofold {

namespace Kelvor::MVVM::Binding {

enum class PropertyType { Bool, Int, Float, String, BigNumber };
using PropertyValue = std::variant<bool, int32_t, float, std::string, BigNumber>;

PropertyType TypeOf(const PropertyValue& v);
// The value in `type`: numbers (big ones too) convert among themselves and to and from text ("0.5",
// "true"); nothing when the text does not read as that type or a big number is past a float.
std::optional<PropertyValue> ConvertTo(const PropertyValue& v, PropertyType type);
std::string ToText(const PropertyValue& v);

class IBindable;

struct PropertyInfo {
    std::string name;
    PropertyType type;
    std::function<PropertyValue(const IBindable&)> get;
    std::function<void(IBindable&, const PropertyValue&)> set;  // empty for a read-only property
};

// Subscribing gives back what unsubscribes again.
struct EventInfo {
    std::string name;
    std::function<std::function<void()>(IBindable&, std::function<void()>)> subscribe;
};

// A list of bindable models held by the object.
struct CollectionInfo {
    std::string name;
    std::function<std::vector<IBindable*>(const IBindable&)> items;
};

class PropertyTable {
  public:
    std::vector<PropertyInfo> properties;
    std::vector<EventInfo> events;
    std::vector<CollectionInfo> collections;

    const CollectionInfo* FindCollection(const std::string& name) const;

    const PropertyInfo* FindProperty(const std::string& name) const;
    const EventInfo* FindEvent(const std::string& name) const;

    template <class T>
    class Builder;
    template <class T>
    static Builder<T> Of();
};

class IBindable {
  public:
    virtual ~IBindable() = default;
    virtual const PropertyTable& Properties() const = 0;
    // How log lines name the object.
    virtual std::string BindingName() const = 0;
};

template <class V>
constexpr PropertyType TypeFor() {
    if constexpr (std::is_same_v<V, bool>)
        return PropertyType::Bool;
    else if constexpr (std::is_same_v<V, int32_t>)
        return PropertyType::Int;
    else if constexpr (std::is_same_v<V, float>)
        return PropertyType::Float;
    else if constexpr (std::is_same_v<V, BigNumber>)
        return PropertyType::BigNumber;
    else
        return PropertyType::String;
}

template <class T>
class PropertyTable::Builder {
  public:
    template <class V, class Setter>
    Builder& Property(const std::string& name, V (T::*getter)() const, Setter setter) {
        using Value = std::decay_t<V>;
        PropertyInfo p{name,
                       TypeFor<Value>(),
                       [getter](const IBindable& o) {
                           return PropertyValue(Value((static_cast<const T&>(o).*getter)()));
                       },
                       {}};
        if constexpr (!std::is_same_v<Setter, std::nullptr_t>)
            p.set = [setter](IBindable& o, const PropertyValue& v) {
                if (const Value* x = std::get_if<Value>(&v)) (static_cast<T&>(o).*setter)(*x);
            };
        table_.properties.push_back(std::move(p));
        return *this;
    }
    // An event that is a listener list member of T, with any arguments (they are not passed on).
    template <class... Args>
    Builder& Event(const std::string& name, engine::ListenerList<Args...> T::*member) {
        table_.events.push_back({name, [member](IBindable& o, std::function<void()> handler) {
                                     auto& list = static_cast<T&>(o).*member;
                                     auto cb = list.Add([handler](Args...) { handler(); });
                                     return std::function<void()>([&list, cb] { list.Remove(cb); });
                                 }});
        return *this;
    }
    template <class M>
    Builder& Collection(const std::string& name, std::vector<M*> (T::*getter)() const) {
        table_.collections.push_back({name, [getter](const IBindable& o) {
                                          std::vector<IBindable*> out;
                                          for (M* m : (static_cast<const T&>(o).*getter)()) out.push_back(m);
                                          return out;
                                      }});
        return *this;
    }
    operator PropertyTable() const { return table_; }  // NOLINT(google-explicit-constructor)

  private:
    PropertyTable table_;
};

template <class T>
PropertyTable::Builder<T> PropertyTable::Of() {
    return {};
}

}  // namespace Kelvor::MVVM::Binding

}  // namespace twofold
