#include "events/game_event_manager.h"

#include <utility>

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

// The family's table, made empty on first use and kept for the whole run.
template <class... Args>
Table<Args...>& TableOf() {
    static Table<Args...> table;
    return table;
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

template <class... Args>
void GameEventManager::Family<Args...>::Register(int32_t id, const Listener& action) {
    TableOf<Args...>().Register(id, action);
}

template <class... Args>
void GameEventManager::Family<Args...>::Remove(int32_t id, const Listener& action) {
    TableOf<Args...>().Remove(id, action);
}

template <class... Args>
void GameEventManager::Family<Args...>::Raise(int32_t id, bool autoRegister, Args... args) {
    TableOf<Args...>().Raise(id, autoRegister, std::move(args)...);
}

template <class... Args>
bool GameEventManager::Family<Args...>::Has(int32_t id) {
    return TableOf<Args...>().Has(id);
}

template struct GameEventManager::Family<>;
template struct GameEventManager::Family<int32_t>;
template struct GameEventManager::Family<float>;
template struct GameEventManager::Family<std::string>;
template struct GameEventManager::Family<GameObjectPayload>;
template struct GameEventManager::Family<BigNumber>;

}  // namespace twofold
