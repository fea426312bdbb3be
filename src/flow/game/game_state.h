/*
 * Gives the states fixed numbers and declares the conversions to and from their names, of which
 * only the one from text can come back empty.
 */
#pragma once
// The one top-level state of the game.
#include <cstdint>
#include <optional>
#include <string_view>

namespace twofold {

enum class GameState : int32_t {
    // Kept below zero, apart from the states numbered from 0.
    None = -1,
    LoadGame = 0,
    MainMenu = 1,
    SelectLevel = 2,
    InitLevel = 3,
    GameReady = 4,
    Play = 5,
    Pause = 6,
    Continue = 7,
    WaitComplete = 8,
    GameComplete = 9,
    WaitGameOver = 10,
    GameOver = 11,
    Restart = 12,
    NextLevel = 13,
    Waiting = 14,
};

std::string_view GameStateName(GameState state);
std::optional<GameState> GameStateFromName(std::string_view name);

}  // namespace twofold
