/*
 * Turns the state of a scene and the player's profile into lines of text, and hashes that text to
 * one number. Profile lines come last, in the order the statistics hold their fields. Parts that
 * do not exist, such as the board when the controller has no game, are left out rather than
 * written as empty, so their absence shows in the text and in the digest.
 */
#include "replay/game_state_text.h"

#include <cstdio>
#include <typeindex>

#include "data/data_manager.h"
#include "data/player_statistics.h"
#include "flow/game/game_manager.h"
#include "game_core/game.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/statistics/gameplay_statistics.h"
#include "replay/replay_file.h"

namespace twofold::replay {
namespace {

// Seventeen significant digits tell two different doubles apart. A Value of 1.5 with exponent 3
// becomes 1.5e3.
std::string Exact(const BigNumber& n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17ge%lld", n.Value, static_cast<long long>(n.exponent));
    return buf;
}

std::string Exact(double d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

void AppendProfile(std::string& out) {
    PlayerStatistics* p = DataManager::playerStatistics();
    if (!p) return;
    for (const auto& field : p->_data) {
        const std::string& id = field->id();
        const std::type_index type = field->GetValueType();
        std::string value;
        if (type == typeid(int32_t)) {
            int32_t v = 0;
            p->Get<int32_t>(id, v);
            value = std::to_string(v);
        } else if (type == typeid(float)) {
            float v = 0;
            p->Get<float>(id, v);
            // The float is widened to double without loss, so 0.1f is written as
            // 0.10000000149011612.
            value = Exact(v);
        } else if (type == typeid(bool)) {
            bool v = false;
            p->Get<bool>(id, v);
            value = v ? "true" : "false";
        } else if (type == typeid(BigNumber)) {
            BigNumber v;
            p->Get<BigNumber>(id, v);
            value = Exact(v);
        } else if (type == typeid(std::string)) {
            p->Get<std::string>(id, value);
        } else {
            // A field of another type adds no line, so a change to it does not alter the digest.
            continue;
        }
        out += "profile " + id + " " + value + "\n";
    }
}

}  // namespace

std::string GameStateText(const engine::Scene& scene) {
    std::string out;
    out += "state " + std::string(GameStateName(GameManager::State())) + "\n";
    out += "ingame " + std::string(GamePlayStateName(GameplayController::state())) + "\n";
    const auto* controller = scene.FindObjectOfType<GameplayController>(true);
    if (const Game* game = controller ? controller->game() : nullptr) {
        for (int y = 0; y < BoardModel::boardY; ++y) {
            out += "row " + std::to_string(y);
            for (int x = 0; x < BoardModel::boardX; ++x) {
                const BigNumber v = game->board().ValueAt(x, y);
                // Cells that are not above zero become a dash, so a row keeps one entry for each
                // column.
                out += " " + (v > BigNumber::zero ? Exact(v) : std::string("-"));
            }
            out += "\n";
        }
        out += "queue";
        for (const BigNumber& v : game->queue()) out += " " + Exact(v);
        out += "\n";
    }
    if (const GameplayStatistics* s = GameplayController::statistics()) {
        out += "score " + Exact(s->score()) + "\n";
        out += "highest " + Exact(s->HiBlockValue()) + "\n";
    }
    AppendProfile(out);
    return out;
}

uint64_t GameStateDigest(const engine::Scene& scene) {
    // A change to the wording or order of the lines changes the digest of the same state, so
    // digests taken before it no longer match.
    return Fnv1a(GameStateText(scene));
}

}  // namespace twofold::replay
