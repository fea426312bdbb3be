#pragma once
// Pieces the game's screens share, in the look of the screen kit: block tiles, coins, glyphs.
#include <string>

#include "base/numbers/big_number.h"
#include "engine/canvas/graphic.h"
#include "engine/core/game_object.h"
#include "locale/message.h"

namespace twofold {

namespace GameScreenPieces {

using engine::Vector2;

// FontAwesome 4.7 glyphs, UTF-8.
inline constexpr const char* kIconGavel = "\xef\x83\xa3";       // gavel (smash)
inline constexpr const char* kIconExchange = "\xef\x83\xac";    // exchange (swap)
inline constexpr const char* kIconPause = "\xef\x81\x8c";       // pause
inline constexpr const char* kIconPlay = "\xef\x81\x8b";        // play
inline constexpr const char* kIconTrophy = "\xef\x82\x91";      // trophy
inline constexpr const char* kIconArrowRight = "\xef\x81\xa1";  // arrow-right
inline constexpr const char* kIconGift = "\xef\x81\xab";        // gift
inline constexpr const char* kIconTasks = "\xef\x82\xae";       // tasks
inline constexpr const char* kIconBrush = "\xef\x87\xbc";       // paint-brush
inline constexpr const char* kIconCart = "\xef\x81\xba";        // shopping-cart
inline constexpr const char* kIconCog = "\xef\x80\x93";         // cog
inline constexpr const char* kIconStar = "\xef\x80\x85";        // star
inline constexpr const char* kIconTrash = "\xef\x87\xb8";       // trash
inline constexpr const char* kIconPlus = "\xef\x81\xa7";        // plus
inline constexpr const char* kIconCalendar = "\xef\x81\xb3";    // calendar
inline constexpr const char* kIconBarChart = "\xef\x82\x80";    // bar-chart

// Numerals on a tile: dark ink or white, whichever reads better on it.
engine::Color TileInk(engine::Color tile);

// A block tile: a rounded face drawn over its darker lip (the image's shadow), and the value on
// the face. Children of the face hide with it.
// It follows the player's palette switches (TilePaletteFollower).
struct Tile {
    engine::GameObject* root = nullptr;  // the face's object
    engine::Image* face = nullptr;
    engine::Text* label = nullptr;
};
Tile MakeTile(engine::Transform* parent, const std::string& name, float size, Vector2 position,
              BigNumber value = BigNumber(2, 0));
// Colours a tile as a block of `value` (face, lip and ink) and writes the value.
void PaintTile(const Tile& tile, BigNumber value);

// A gold coin with a dollar sign.
engine::GameObject* MakeCoin(engine::Transform* parent, const std::string& name, float diameter,
                             Vector2 position = {});

// A dark pill with a coin at its left and an amount beside it.
struct CoinPill {
    engine::GameObject* root = nullptr;
    engine::GameObject* coin = nullptr;
    engine::Text* amount = nullptr;
};
CoinPill MakeCoinPill(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 position,
                      Vector2 anchor = {0.5f, 0.5f});

// A small caption in capitals, muted.
engine::Text* MakeCaption(engine::Transform* parent, const std::string& name, locale::Message text,
                          Vector2 size, Vector2 position, float fontSize = 38);

}  // namespace GameScreenPieces

}  // namespace twofold
