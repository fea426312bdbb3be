#pragma once
// Every scene thing (game objects and components) is an Object with a generation-checked id.
// Anything that can outlive its subject holds an ObjectId (or a Ref<T>) and looks it up again:
// once the object is gone the lookup answers null, so no pointer to a scene object dangles.
#include <cstdint>
#include <string>

namespace engine {

struct ObjectId {
    uint32_t index = 0;       // slot in the registry; 0 means "no object"
    uint32_t generation = 0;  // bumped every time the slot is reused
    constexpr bool IsNone() const { return index == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetId() const { return id_; }
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // The live object behind an id, or nullptr once it has been destroyed.
    static Object* Find(ObjectId id);
    static bool IsAlive(ObjectId id) { return Find(id) != nullptr; }
    // Number of live objects, for tests and leak checks.
    static size_t LiveCount();

  private:
    ObjectId id_;
    std::string name_;
};

// A weak, typed reference to a scene object. Reads as null once the object is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: lets "ref = nullptr" read naturally
    Ref(const T* obj) : id_(obj ? obj->GetId() : ObjectId{}) {}  // NOLINT: implicit on purpose
    T* Get() const { return id_.IsNone() ? nullptr : static_cast<T*>(Object::Find(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

  private:
    ObjectId id_;
};

}  // namespace engine
