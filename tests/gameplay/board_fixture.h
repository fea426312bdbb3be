#pragma once
// A board on the virtual clock with its effect pool, recording sounds, events and ProcessDone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/prefs/player_prefs.h"
#include "engine/time/clock.h"
#include "gameplay/board/board.h"
#include "gameplay/combo/combo_toast_presenter.h"
#include "gameplay/effects/break_fx.h"
#include "gameplay/effects/fx_manager.h"
#include "gameplay/effects/merge_fx.h"
#include "pool/pool_manager.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace board_test {

inline BigNumber N(double v) {
    return BigNumber(v, 0).compressed();
}

class BoardTest : public ::testing::Test {
  protected:
    engine::VirtualClock clock;
    engine::Scene scene{clock};
    Board* board = nullptr;
    Kelvor::Extensions::PoolManager* pools = nullptr;
    FxManager* fx = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> toasts;
    std::vector<BigNumber> created;
    int merged = 0;
    int processDone = 0;

    void SetUp() override {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        pools = engine::GameObject::Create("PoolManager")->AddComponent<Kelvor::Extensions::PoolManager>();
        fx = engine::GameObject::Create("FxManager")->AddComponent<FxManager>();
        board = engine::GameObject::Create("Board")->AddComponent<Board>();
        board->Init(1.0f);
        board->playSound = [this](const std::string& s) { sounds.push_back(s); };
        board->comboController.comboMergeSounds = {"combo1", "combo2", "combo3"};
        board->ProcessDone.Add([this] { ++processDone; });
        board->OnCellCreated.Add([this](CellPtr c) { created.push_back(c->value()); });
        board->OnCellMerged.Add([this](CellPtr) { ++merged; });
        ComboToastPresenter::SetPresenter(
            [this](int count, float) { toasts.push_back(ComboToastPresenter::ComboText(count)); },
            [this](const std::string& sprite, float) { toasts.push_back("picture:" + sprite); });
        board->CreateBoard();
        Step();
    }
    void TearDown() override {
        ComboToastPresenter::ClearPresenter();
        engine::PlayerPrefs::DeleteAll();
    }

    // The clock advances before the frame runs, so the frame already sees the new time.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60.0);
            scene.RunFrame();
        }
    }
    // Adding 0.5 rounds to the nearest whole frame: 0.35 s gives 21 frames and 0.1 s gives 6.
    void RunFor(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    // Runs until the current process has raised ProcessDone (or gives up after `limit` seconds).
    bool RunUntilDone(int before, double limit = 30) {
        // The caller must read processDone before starting the action, since a process may end
        // inside the starting call. The default limit allows 1800 frames.
        for (int i = 0; i < limit * 60 && processDone == before; ++i) Step();
        return processDone > before;
    }

    // A resting block placed straight into a slot.
    CellPtr Place(int x, int y, double value) { return board->PlaceBlock({x, y}, N(value)); }
    // A shot: a fresh block handed to the board's entry point for a column.
    CellPtr Shoot(int column, double value) {
        auto cell = std::make_shared<Cell>();
        cell->_value = N(value);
        board->CreateCell(cell);
        board->MoveCell(cell, twofold::Column(column));
        return cell;
    }
    // The records of every block on the board, slot by slot.
    std::vector<CellPtr> Blocks() const {
        std::vector<CellPtr> out;
        for (int i = 0; i < Board::boardX * Board::boardY; ++i)
            if (CellPtr c = board->GetCell(i % Board::boardX, i / Board::boardX)) out.push_back(std::move(c));
        return out;
    }
    double ValueAt(int x, int y) const {
        CellPtr c = board->GetCell(x, y);
        return c ? static_cast<double>(c->value()) : 0.0;
    }
    // Rotation of every merge effect currently playing.
    std::vector<float> ActiveMergeFxAngles() const {
        std::vector<float> out;
        for (MergeFx* m : scene.FindObjectsOfType<MergeFx>())
            if (m->gameObject()->activeInHierarchy()) out.push_back(m->transform()->localRotation());
        return out;
    }
};

}  // namespace board_test
