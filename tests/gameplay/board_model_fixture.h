/*
 * Drives a board model directly, with no scene or frames, and keeps a log of what it reports.
 * Actions go to the model, whose callback stamps each event with the clock's time and appends it
 * to the log. Delayed work happens when a test runs the clock, so run it before reading results.
 * The event queries are rebuilt from the log, so clearing the log resets them, while slot values
 * come from the model itself.
 */
#pragma once
// A board model on a resolving clock, without a scene: every event is recorded with the time it
// happened at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/board/board_model.h"

namespace board_model_test {

using twofold::BigNumber;
using twofold::BlockId;
using twofold::BoardEvent;
using twofold::BoardModel;
using twofold::ResolvingClock;
using Kind = twofold::BoardEvent::Kind;

inline BigNumber N(double v) {
    return BigNumber(v, 0).compressed();
}

struct Seen {
    BoardEvent event;
    double at;
};

class ModelBoard {
  public:
    ResolvingClock clock;
    // Declared after the clock because members are initialised in order and the model is built on
    // it.
    BoardModel model{clock};
    std::vector<Seen> events;
    // The sound names the running game plays for the model's events, in order.
    std::vector<std::string> comboSounds{"combo1", "combo2", "combo3"};

    ModelBoard() {
        // The callback captures this, so a copied or moved board would go on recording into the
        // original.
        model.onEvent = [this](const BoardEvent& e) { events.push_back({e, clock.now()}); };
    }

    BlockId Place(int x, int y, double value) { return model.Place({x, y}, N(value)); }
    BlockId Shoot(int column, double value) {
        const BlockId id = model.NewBlock(N(value));
        model.Shoot(id, twofold::Column(column));
        return id;
    }
    double ValueAt(int x, int y) const { return static_cast<double>(model.ValueAt(x, y)); }

    std::vector<Seen> Of(Kind kind) const {
        std::vector<Seen> out;
        for (const Seen& s : events)
            if (s.event.kind == kind) out.push_back(s);
        return out;
    }
    int Count(Kind kind) const { return static_cast<int>(Of(kind).size()); }
    std::vector<BigNumber> Created() const {
        std::vector<BigNumber> out;
        for (const Seen& s : Of(Kind::Created)) out.push_back(s.event.value);
        return out;
    }
    std::vector<float> Angles() const {
        std::vector<float> out;
        for (const Seen& s : Of(Kind::Absorbed)) out.push_back(s.event.angle);
        return out;
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const Seen& s : events) {
            switch (s.event.kind) {
                case Kind::ComboSound:
                    // Count 1 plays the first sound, and counts past the end repeat the last: 5 is
                    // capped to 3 and gives combo3. The count must be at least 1 and the list not
                    // empty, or the index would wrap round.
                    out.push_back(comboSounds[static_cast<size_t>(
                        std::min<int>(s.event.count, static_cast<int>(comboSounds.size())) - 1)]);
                    break;
                case Kind::Placement:
                    out.push_back("Placement");
                    break;
                case Kind::Removed:
                    out.push_back("break");
                    break;
                case Kind::Swapped:
                    out.push_back("swap");
                    break;
                default:
                    break;
            }
        }
        return out;
    }
};

}  // namespace board_model_test
