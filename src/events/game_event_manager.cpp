#include "events/game_event_manager.h"

namespace twofold {

namespace {

template <class... Args>
class Table {
  public:
    using List = Kelvor::Data::ListenerList<Args...>;
    void Register(int32_t id, const typename List::Callback& cb) { Entry(id).Add(cb); }
    void Remove(int32_t id, const typename List::Callback& cb) {
        auto it = entries_.find(id);
        if (it != entries_.end()) it->second->Remove(cb);
    }
    void Raise(int32_t id, bool autoRegister, Args... args) {
        auto it = entries_.find(id);
        if (it == entries_.end()) {
            if (autoRegister) Entry(id);
            return;
        }
        // Held by shared pointer so that a listener registering under a new id (which may rehash
        // the table) cannot pull the list out from under this raise.
        std::shared_ptr<List> list = it->second;
        list->Invoke(args...);
    }
    bool Has(int32_t id) const { return entries_.count(id) != 0; }

  private:
    List& Entry(int32_t id) {
        auto& slot = entries_[id];
        if (!slot) slot = std::make_shared<List>();
        return *slot;
    }
    std::unordered_map<int32_t, std::shared_ptr<List>> entries_;
};

Table<>& VoidDict() {
    static Table<> t;
    return t;
}
Table<int32_t>& IntDict() {
    static Table<int32_t> t;
    return t;
}
Table<float>& FloatDict() {
    static Table<float> t;
    return t;
}
Table<std::string>& StringDict() {
    static Table<std::string> t;
    return t;
}
Table<GameObjectPayload>& ObjectDict() {
    static Table<GameObjectPayload> t;
    return t;
}
Table<BigNumber>& BigNumberDict() {
    static Table<BigNumber> t;
    return t;
}

}  // namespace

int32_t GameEventID::Hash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    // Keep clear of the fixed ids 0 and 1.
    if (h <= 1) h += 2;
    return static_cast<int32_t>(h);
}

void GameEventManager::Register(int32_t id, const VoidGameEvent& a) {
    VoidDict().Register(id, a);
}
void GameEventManager::RegisterInt(int32_t id, const GameEvent<int32_t>& a) {
    IntDict().Register(id, a);
}
void GameEventManager::RegisterFloat(int32_t id, const GameEvent<float>& a) {
    FloatDict().Register(id, a);
}
void GameEventManager::RegisterString(int32_t id, const GameEvent<std::string>& a) {
    StringDict().Register(id, a);
}
void GameEventManager::RegisterObject(int32_t id, const GameEvent<GameObjectPayload>& a) {
    ObjectDict().Register(id, a);
}
void GameEventManager::RegisterBigNumber(int32_t id, const GameEvent<BigNumber>& a) {
    BigNumberDict().Register(id, a);
}

void GameEventManager::Remove(int32_t id, const VoidGameEvent& a) {
    VoidDict().Remove(id, a);
}
void GameEventManager::RemoveInt(int32_t id, const GameEvent<int32_t>& a) {
    IntDict().Remove(id, a);
}
void GameEventManager::RemoveFloat(int32_t id, const GameEvent<float>& a) {
    FloatDict().Remove(id, a);
}
void GameEventManager::RemoveString(int32_t id, const GameEvent<std::string>& a) {
    StringDict().Remove(id, a);
}
void GameEventManager::RemoveObject(int32_t id, const GameEvent<GameObjectPayload>& a) {
    ObjectDict().Remove(id, a);
}
void GameEventManager::RemoveBigNumber(int32_t id, const GameEvent<BigNumber>& a) {
    BigNumberDict().Remove(id, a);
}

void GameEventManager::Raise(int32_t id, bool autoRegister) {
    VoidDict().Raise(id, autoRegister);
}
void GameEventManager::Raise(int32_t id, int32_t value, bool autoRegister) {
    IntDict().Raise(id, autoRegister, value);
}
void GameEventManager::Raise(int32_t id, float value, bool autoRegister) {
    FloatDict().Raise(id, autoRegister, value);
}
void GameEventManager::Raise(int32_t id, const std::string& value, bool autoRegister) {
    StringDict().Raise(id, autoRegister, value);
}
void GameEventManager::Raise(int32_t id, const GameObjectPayload& value, bool autoRegister) {
    ObjectDict().Raise(id, autoRegister, value);
}
void GameEventManager::Raise(int32_t id, const BigNumber& value, bool autoRegister) {
    BigNumberDict().Raise(id, autoRegister, value);
}

bool GameEventManager::HasVoidEntry(int32_t id) {
    return VoidDict().Has(id);
}
bool GameEventManager::HasIntEntry(int32_t id) {
    return IntDict().Has(id);
}
bool GameEventManager::HasFloatEntry(int32_t id) {
    return FloatDict().Has(id);
}
bool GameEventManager::HasBigNumberEntry(int32_t id) {
    return BigNumberDict().Has(id);
}

}  // namespace twofold
