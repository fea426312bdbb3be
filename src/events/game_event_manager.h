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
    static void Register(int32_t id, const VoidGameEvent& action);
    static void RegisterInt(int32_t id, const GameEvent<int32_t>& action);
    static void RegisterFloat(int32_t id, const GameEvent<float>& action);
    static void RegisterString(int32_t id, const GameEvent<std::string>& action);
    static void RegisterObject(int32_t id, const GameEvent<GameObjectPayload>& action);
    static void RegisterBigNumber(int32_t id, const GameEvent<BigNumber>& action);

    static void Remove(int32_t id, const VoidGameEvent& action);
    static void RemoveInt(int32_t id, const GameEvent<int32_t>& action);
    static void RemoveFloat(int32_t id, const GameEvent<float>& action);
    static void RemoveString(int32_t id, const GameEvent<std::string>& action);
    static void RemoveObject(int32_t id, const GameEvent<GameObjectPayload>& action);
    static void RemoveBigNumber(int32_t id, const GameEvent<BigNumber>& action);

    static void Raise(int32_t id, bool autoRegister);
    static void Raise(int32_t id, int32_t value, bool autoRegister);
    static void Raise(int32_t id, float value, bool autoRegister);
    static void Raise(int32_t id, const std::string& value, bool autoRegister);
    static void Raise(int32_t id, const GameObjectPayload& value, bool autoRegister);
    static void Raise(int32_t id, const BigNumber& value, bool autoRegister);

    // Whether a family's table has an entry for the id (tests, the admin console).
    static bool HasVoidEntry(int32_t id);
    static bool HasIntEntry(int32_t id);
    static bool HasFloatEntry(int32_t id);
    static bool HasBigNumberEntry(int32_t id);
};

}  // namespace twofold
