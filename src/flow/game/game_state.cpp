/*
 * Converts between states and names by scanning one table, so both directions agree as long as no
 * value or name is listed twice.
 */
#include "flow/game/game_state.h"

#include <array>
#include <utility>

namespace twofold {

namespace {
// The row count is part of the type: adding a state means adding its row and raising 16.
constexpr std::array<std::pair<GameState, std::string_view>, 16> kNames = {{
    {GameState::None, "None"},
    {GameState::LoadGame, "LoadGame"},
    {GameState::MainMenu, "MainMenu"},
    {GameState::SelectLevel, "SelectLevel"},
    {GameState::InitLevel, "InitLevel"},
    {GameState::GameReady, "GameReady"},
    {GameState::Play, "Play"},
    {GameState::Pause, "Pause"},
    {GameState::Continue, "Continue"},
    {GameState::WaitComplete, "WaitComplete"},
    {GameState::GameComplete, "GameComplete"},
    {GameState::WaitGameOver, "WaitGameOver"},
    {GameState::GameOver, "GameOver"},
    {GameState::Restart, "Restart"},
    {GameState::NextLevel, "NextLevel"},
    {GameState::Waiting, "Waiting"},
}};
}  // namespace

std::string_view GameStateName(GameState state) {
    for (const auto& [s, name] : kNames)
        if (s == state) return name;
    // A number outside the table reads the same as the real None.
    return "None";
}

// The match is exact, so "play" gives nullopt, while "None" gives a filled result.
std::optional<GameState> GameStateFromName(std::string_view name) {
    for (const auto& [s, n] : kNames)
        if (n == name) return s;
    return std::nullopt;
}

}  // namespace twofold
