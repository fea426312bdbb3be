#pragma once
// A process-wide bus of typed events under integer ids, one table per payload family. Named events
// use the hash of their name as id. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/listeners/listener_list.h"
#include "base/numbers/big_number.h"
#include "engine/delegate/delegate.h"

namespace twofold {

using VoidGameEvent = engine::Delegate<void()>;
template <class T>
using GameEvent = engine::Delegate<void(T)>;
using GameObjectPayload = std::shared_ptr<void>;  // "any object"

struct GameEventID {
    static inline const int32_t LEVEL = 0;
    static inline const int32_t SCORE = 1;
    // The id of a named event (FNV-1a, 32 bits); stable within and across runs.
    static int32_t Hash(std::string_view name);
};

class GameEventManager {
  public:
    // One payload family: its own table from id to listener list. The named operations below
    // are these for each family.
    template <class... Args>
    struct Family {
        using Listener = engine::Delegate<void(Args...)>;
        static void Register(int32_t id, const Listener& action);
        static void Remove(int32_t id, const Listener& action);
        static void Raise(int32_t id, bool autoRegister, Args... args);
        static bool Has(int32_t id);
    };

    static void Register(int32_t id, const VoidGameEvent& a) { Family<>::Register(id, a); }
    static void Remove(int32_t id, const VoidGameEvent& a) { Family<>::Remove(id, a); }
    static void RegisterInt(int32_t id, const GameEvent<int32_t>& a) { Family<int32_t>::Register(id, a); }
    static void RemoveInt(int32_t id, const GameEvent<int32_t>& a) { Family<int32_t>::Remove(id, a); }
    static void RegisterFloat(int32_t id, const GameEvent<float>& a) { Family<float>::Register(id, a); }
    static void RemoveFloat(int32_t id, const GameEvent<float>& a) { Family<float>::Remove(id, a); }
    static void RegisterString(int32_t id, const GameEvent<std::string>& a) {
        Family<std::string>::Register(id, a);
    }
    static void RemoveString(int32_t id, const GameEvent<std::string>& a) {
        Family<std::string>::Remove(id, a);
    }
    static void RegisterObject(int32_t id, const GameEvent<GameObjectPayload>& a) {
        Family<GameObjectPayload>::Register(id, a);
    }
    static void RemoveObject(int32_t id, const GameEvent<GameObjectPayload>& a) {
        Family<GameObjectPayload>::Remove(id, a);
    }
    static void RegisterBigNumber(int32_t id, const GameEvent<BigNumber>& a) {
        Family<BigNumber>::Register(id, a);
    }
    static void RemoveBigNumber(int32_t id, const GameEvent<BigNumber>& a) {
        Family<BigNumber>::Remove(id, a);
    }

    static void Raise(int32_t id, bool autoRegister) { Family<>::Raise(id, autoRegister); }
    static void Raise(int32_t id, int32_t value, bool autoRegister) {
        Family<int32_t>::Raise(id, autoRegister, value);
    }
    static void Raise(int32_t id, float value, bool autoRegister) {
        Family<float>::Raise(id, autoRegister, value);
    }
    static void Raise(int32_t id, const std::string& value, bool autoRegister) {
        Family<std::string>::Raise(id, autoRegister, value);
    }
    static void Raise(int32_t id, const GameObjectPayload& value, bool autoRegister) {
        Family<GameObjectPayload>::Raise(id, autoRegister, value);
    }
    static void Raise(int32_t id, const BigNumber& value, bool autoRegister) {
        Family<BigNumber>::Raise(id, autoRegister, value);
    }

    // Whether a family's table has an entry for the id (tests, the admin console).
    static bool HasVoidEntry(int32_t id) { return Family<>::Has(id); }
    static bool HasIntEntry(int32_t id) { return Family<int32_t>::Has(id); }
    static bool HasFloatEntry(int32_t id) { return Family<float>::Has(id); }
    static bool HasBigNumberEntry(int32_t id) { return Family<BigNumber>::Has(id); }
};

extern template struct GameEventManager::Family<>;
extern template struct GameEventManager::Family<int32_t>;
extern template struct GameEventManager::Family<float>;
extern template struct GameEventManager::Family<std::string>;
extern template struct GameEventManager::Family<GameObjectPayload>;
extern template struct GameEventManager::Family<BigNumber>;

}  // namespace twofold
