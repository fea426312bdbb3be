// The grid's coordinates and the saved board under "saveBoard".
#include <gmock/gmock.h>

#include "board_fixture.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"
#include "gameplay/board/board_save.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace board_test {
namespace {

std::string BoardText(int count, double value = 0) {
    SavedBoard b;
    b.Items.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        b.Items[static_cast<size_t>(i)].position = {i % 5, i / 5};
        b.Items[static_cast<size_t>(i)]._value = i < 5 ? N(value) : N(0);
    }
    return b.ToJson();
}

// 35 records as raw JSON: blocks of 2 along the bottom row, the rest empty, with record `slot`
// replaced by the given position and value texts (numbers the writer could never produce).
std::string RawBoard(int slot, const std::string& x, const std::string& y, const std::string& value,
                     const std::string& exponent) {
    std::string items;
    for (int i = 0; i < 35; ++i) {
        const bool block = i < 5;
        std::string px = std::to_string(block ? i : 0), py = "0", v = block ? "2" : "0", e = "0";
        if (i == slot) px = x, py = y, v = value, e = exponent;
        items += std::string(i ? "," : "") + R"({"position":{"x":)" + px + R"(,"y":)" + py +
                 R"(},"_value":{"Value":)" + v + R"(,"exponent":)" + e + "}}";
    }
    return R"({"Items":[)" + items + "]}";
}

TEST_F(BoardTest, SaveWritesThirtyFiveRecordsInSlotOrder) {
    Place(0, 0, 2);
    Place(0, 1, 1024);
    Place(3, 0, 8);
    board->SaveLevel();
    auto json = engine::JsonUtility::Parse(engine::PlayerPrefs::GetString("saveBoard"));
    ASSERT_TRUE(json);
    const auto& items = (*json)["Items"];
    ASSERT_EQ(items.size(), 35u);
    EXPECT_EQ(items[5]["position"]["x"], 0);
    EXPECT_EQ(items[5]["position"]["y"], 1);
    EXPECT_DOUBLE_EQ(items[5]["_value"]["Value"].get<double>(), 1.024);
    EXPECT_EQ(items[5]["_value"]["exponent"], 3);
    EXPECT_EQ(items[3]["position"]["x"], 3);
    EXPECT_EQ(items[1]["position"]["x"], 0);  // an empty slot: (0, 0), value 0
    EXPECT_EQ(items[1]["_value"]["Value"], 0);
}

// The stored text is what earlier versions wrote (the JSON library's compact form of the record),
// for any values a record can hold, and reads back to the same board.
TEST(SavedBoardText, IsTheLibrarysCompactFormAndReadsBack) {
    const std::vector<SavedCell> cells = {
        {{0, 0}, BigNumber(0, 0)},         {{4, 6}, BigNumber(2, 0)},
        {{1, 2}, BigNumber(512, 3)},       {{3, 0}, BigNumber(1.5, 27)},
        {{2, 5}, BigNumber(999.999, -4)},  {{-1, 70000}, BigNumber(1e300, 9000000000LL)},
        {{0, 1}, BigNumber(0.1 + 0.2, 0)},
    };
    SavedBoard board;
    board.Items = cells;
    nlohmann::json items = nlohmann::json::array();
    for (const SavedCell& c : cells)
        items.push_back({{"position", {{"x", c.position.x}, {"y", c.position.y}}},
                         {"_value", {{"Value", c._value.Value}, {"exponent", c._value.exponent}}}});
    const std::string expected = nlohmann::json{{"Items", items}}.dump();
    EXPECT_EQ(board.ToJson(), expected);
    EXPECT_EQ(SavedBoard().ToJson(), R"({"Items":[]})");

    const std::optional<SavedBoard> back = SavedBoard::FromJson(board.ToJson());
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->Items.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(back->Items[i].position, cells[i].position) << i;
        EXPECT_EQ(back->Items[i]._value.Value, cells[i]._value.Value) << i;
        EXPECT_EQ(back->Items[i]._value.exponent, cells[i]._value.exponent) << i;
    }
}

TEST_F(BoardTest, SavedBoardIsRestoredWithViewsInPlace) {
    Place(0, 0, 2), Place(0, 1, 4), Place(4, 0, 1024);
    board->SaveLevel();
    board->ClearBoard();
    Step();
    EXPECT_EQ(board->GetCellCount(), 0);
    board->CreateBoard();
    EXPECT_EQ(board->GetCellCount(), 3);
    EXPECT_EQ(ValueAt(0, 1), 4);
    EXPECT_EQ(ValueAt(4, 0), 1024);
    const CellPtr c = board->GetCell(4, 0);
    EXPECT_EQ(c->state, Cell::State::Ready);
    EXPECT_EQ(c->view->transform()->localPosition(), board->GetLocalPosition({4, 0}));
    EXPECT_EQ(c->view->st, "1024");
}

// Swapped blocks wait 0.3 s out of their slots before they move: a save in that time (focus lost)
// must still hold them, and a board cleared in that time must not leave their tiles behind.
TEST_F(BoardTest, SwappedBlocksBeforeTheyMoveAreSavedAndCleared) {
    CellPtr a = Place(0, 0, 2), b = Place(1, 0, 8);
    Place(2, 0, 32);
    ASSERT_TRUE(board->Swap(a, b));
    board->SaveLevel();
    board->ClearBoard();
    Step();
    EXPECT_TRUE(scene.FindObjectsOfType<CellComponent>(true).empty()) << "tiles left behind";
    board->CreateBoard();
    EXPECT_EQ(ValueAt(0, 0), 8);
    EXPECT_EQ(ValueAt(1, 0), 2);
    EXPECT_EQ(ValueAt(2, 0), 32);
}

// A saved board that cannot be restored starts the game empty, and is never dropped in silence:
// each is logged once (and told, see the game's save record tests).
TEST_F(BoardTest, WrongOrBrokenSavedBoardsStartEmpty) {
    struct Case {
        const char* name;
        std::string text;
        int expectCells;
        size_t errors = 1;  // a refused board says so once
    };
    std::string wrongSlot = BoardText(35, 2);
    {
        SavedBoard b = *SavedBoard::FromJson(wrongSlot);
        b.Items[2].position = {4, 6};  // a block that names another slot than the one it is in
        wrongSlot = b.ToJson();
    }
    const Case cases[] = {
        {"34 records", BoardText(34, 2), 0},
        {"36 records", BoardText(36, 2), 0},
        {"35 zero records", BoardText(35, 0), 0, 0},
        {"35 records", BoardText(35, 2), 5, 0},
        {"not JSON", "{{", 0},
        {"no Items", "{\"x\":1}", 0},
        {"record without value", "{\"Items\":[{\"position\":{\"x\":0,\"y\":0}}]}", 0},
        {"inconsistent slot", wrongSlot, 0},
        {"the raw board itself", RawBoard(5, "0", "1", "4", "0"), 6, 0},
        {"a big block", RawBoard(5, "0", "1", "1.073741824", "9"), 6, 0},
        {"coordinate past 32 bits", RawBoard(1, "4294967297", "0", "2", "0"), 0},
        {"negative coordinate", RawBoard(1, "-4", "0", "2", "0"), 0},
        {"exponent 2^64-1", RawBoard(1, "1", "0", "2", "18446744073709551615"), 0},
        {"huge value", RawBoard(1, "1", "0", "1e308", "300"), 0},
        {"beyond the unit table", RawBoard(1, "1", "0", "1", "183"), 0},
        {"floating block", RawBoard(10, "0", "2", "2", "0"), 0},
        {"not a power of two", RawBoard(1, "1", "0", "3", "0"), 0},
        {"block labelled 0", RawBoard(1, "1", "0", "0.5", "0"), 0},
        {"block of 1", RawBoard(1, "1", "0", "1", "0"), 0},
        {"negative block", RawBoard(1, "1", "0", "-2", "0"), 0},
        {"empty slot off the board", RawBoard(20, "9", "0", "0", "0"), 0},
    };
    for (const Case& c : cases) {
        board->ClearBoard();
        Step();
        engine::PlayerPrefs::SetString("saveBoard", c.text);
        std::vector<std::string> errors;
        const uint64_t token = engine::Debug::AddListener([&](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error && text.rfind("Board: ", 0) == 0) errors.emplace_back(text);
        });
        board->CreateBoard();
        engine::Debug::RemoveListener(token);
        EXPECT_EQ(board->GetCellCount(), c.expectCells) << c.name;
        EXPECT_EQ(errors.size(), c.errors) << c.name;
    }
}

// A full board is not saved (the previous save stands); an emptied one forgets the previous save,
// which would otherwise bring smashed blocks back at the next start.
TEST_F(BoardTest, SaveSkipsFullBoardsAndForgetsTheOldBoardWhenEmpty) {
    engine::PlayerPrefs::SetString("saveBoard", "previous");
    board->SaveLevel();  // empty
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("saveBoard"));
    for (int x = 0; x < 5; ++x) Place(x, 0, x % 2 ? 2 : 4);
    for (int x = 0; x < 4; ++x)
        for (int y = 1; y < 7; ++y) Place(x, y, (x + y) % 2 ? 2 : 4);
    board->SaveLevel();  // top row partly empty, bottom row full
    EXPECT_NE(engine::PlayerPrefs::GetString("saveBoard"), "previous");
    for (int y = 1; y < 7; ++y) Place(4, y, (4 + y) % 2 ? 2 : 4);
    engine::PlayerPrefs::SetString("saveBoard", "previous");
    EXPECT_TRUE(board->IsFullBoard());
    board->SaveLevel();  // full
    EXPECT_EQ(engine::PlayerPrefs::GetString("saveBoard"), "previous");
    board->ClearData();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("saveBoard"));
}

TEST_F(BoardTest, PositionToCoordRoundsHalfToEven) {
    board->transform()->SetPosition({0.5f, 2.0f, 0});
    board->cellSpace = 2.0f;
    // Unrounded column u lies at scene x = board.x + (u - 2) * cellSpace.
    struct Case {
        double u;
        int expect;
    };
    for (const Case c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{3.5, 4}, Case{1.49, 1},
                         Case{5.2, 5}}) {
        const float x = 0.5f + static_cast<float>((c.u - 2) * 2.0);
        EXPECT_EQ(board->PositionToCoord({x, 2.0f - 7.0f, 0}).x, c.expect) << c.u;
    }
    EXPECT_EQ(board->PositionToCoord({0.5f, 2.0f - 7.0f + 1.0f, 0}).y, 0);  // 0.5 rows
    EXPECT_EQ(board->PositionToCoord({0.5f, 2.0f - 7.0f + 3.0f, 0}).y, 2);  // 1.5 rows
}

TEST_F(BoardTest, GridQueries) {
    EXPECT_EQ(board->GetCoordBoard(2, 7).y, 0);
    Place(2, 0, 2), Place(2, 1, 4), Place(2, 2, 8);
    EXPECT_EQ(board->GetCoordBoard(2, 7).y, 3);
    for (int y = 3; y < 7; ++y) Place(2, y, y % 2 ? 2 : 4);
    EXPECT_EQ(board->GetCoordBoard(2, 7).y, 7);
    EXPECT_TRUE(board->LineFillCheck(twofold::Column(2)));
    EXPECT_FALSE(board->LineFillCheck(twofold::Column(1)));
    EXPECT_EQ(board->GetCell(-1, 0), nullptr);
    EXPECT_EQ(board->GetCell(0, 7), nullptr);
    EXPECT_EQ(board->GetLocalPosition({0, 0}), engine::Vector3(-2.0f, -3.5f, 0));
    EXPECT_EQ(board->GetLocalPosition({4, 6}), engine::Vector3(2.0f, 2.5f, 0));

    // A block whose view is gone has no record to show.
    board->GetCell(2, 0)->GC();
    EXPECT_EQ(board->GetCell(2, 0), nullptr);
    board->ClearBoard();
    EXPECT_EQ(board->GetCellCount(), 0);
    EXPECT_TRUE(board->IsEmptyBoard());
}

}  // namespace
}  // namespace board_test
