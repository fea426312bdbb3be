#pragma once
// Level and score counters whose writes are raised on the bus as LEVEL (0) and SCORE (1).
#include "base/services/base_singleton.h"
#include "events/game_event_manager.h"

namespace twofold {

class GameStatistics : public BaseSingleton<GameStatistics> {
  public:
    int32_t _level = 0;
    int32_t _score = 0;

    static int32_t level() { return Instance() ? Instance()->_level : 0; }
    static void setLevel(int32_t v) {
        if (GameStatistics* self = Instance()) self->_level = v;
        GameEventManager::Raise(GameEventID::LEVEL, v, true);
    }
    static int32_t score() { return Instance() ? Instance()->_score : 0; }
    static void setScore(int32_t v) {
        if (GameStatistics* self = Instance()) self->_score = v;
        GameEventManager::Raise(GameEventID::SCORE, v, true);
    }
};

}  // namespace twofold
