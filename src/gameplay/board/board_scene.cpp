/*
 * Assembles the board scene under one root: effects first, then the board with its backdrop, then
 * the queue and the block generator that feeds it. Settings are copied onto each component before
 * its Init runs, and the board comes before the queue because the queue's Init takes the board's
 * cell template, transform and spacing. A standalone scene also gets a shooter wired to both, a
 * board and a starting queue.
 */
#include "gameplay/board/board_scene.h"

#include "gameplay/block/block_palette.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/board/board_shooter.h"
#include "gameplay/effects/fx_manager.h"
#include "gameplay/queue/cell_queue_controller.h"

namespace twofold {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;

SpriteRenderer* AddPanel(GameObject* go, engine::Vector2 size, float radius, Color color, int order) {
    auto* s = go->AddComponent<SpriteRenderer>();
    s->shape = engine::ImageShape::RoundedRectangle;
    s->size = size;
    s->cornerRadius = radius;
    s->color = color;
    s->sortingOrder = order;
    return s;
}

// The translucent panel behind the grid and its faint column guides and slot marks.
void BuildBoardBackground(Board* board, float cs) {
    const float w = cs * Board::boardX, h = cs * Board::boardY;
    const float centreY = -0.5f * cs;  // rows sit half a slot below the board's origin
    GameObject* panel = GameObject::Create("panel", board->transform());
    panel->transform()->SetLocalPosition({0, centreY, 0});
    // Sorting orders -20, -19 and -18 stack the panel, column guides and slot marks from back to
    // front.
    AddPanel(panel, {w + 0.3f * cs, h + 0.3f * cs}, 0.3f * cs, Color(1, 1, 1, 0.07f), -20);

    GameObject* lines = GameObject::Create("lines", board->transform());
    for (int x = 0; x < Board::boardX; ++x) {
        GameObject* column = GameObject::Create("column" + std::to_string(x), lines->transform());
        column->transform()->SetLocalPosition({board->GetLocalPosition({x, 0}).x, centreY, 0});
        AddPanel(column, {cs * 0.92f, h + 0.08f * cs}, 0.18f * cs, Color(1, 1, 1, 0.045f), -19);
        for (int y = 0; y < Board::boardY; ++y) {
            GameObject* slot = GameObject::Create("slot", column->transform());
            // The column already sits at centreY, so that offset is taken off again: with cs 1, a
            // slot at board y 2 gets local y 2.5 under a column at -0.5.
            slot->transform()->SetLocalPosition({0, board->GetLocalPosition({x, y}).y - centreY, 0});
            AddPanel(slot, {cs * 0.84f, cs * 0.84f}, 0.15f * cs, Color(0.05f, 0.03f, 0.15f, 0.22f), -18);
        }
    }
    // Columns and slots all hang below this object, so one SetActive shows or hides them together;
    // they start hidden.
    lines->SetActive(false);
    board->lines = lines;
}

}  // namespace

BoardScene BuildBoardScene(engine::Transform* parent, const BoardSceneSettings& settings) {
    if (!settings.assetDir.empty()) BlockPalette::Load(settings.assetDir);

    BoardScene out;
    const float cs = settings.cellSpace;
    out.root = GameObject::Create("BoardScene", parent);

    GameObject* fxGo = GameObject::Create("FxManager", out.root->transform());
    out.fx = fxGo->AddComponent<FxManager>();

    GameObject* boardGo = GameObject::Create("Board", out.root->transform());
    boardGo->transform()->SetLocalPosition(settings.boardPosition);
    out.board = boardGo->AddComponent<Board>();
    out.board->speed = settings.speed;
    out.board->comboController.comboMergeSounds = settings.comboMergeSounds;
    out.board->comboController.wowComboSprites = settings.wowComboSprites;
    out.board->cellSpace = cs;
    BuildBoardBackground(out.board, cs);
    out.board->Init(cs);

    GameObject* queueGo = GameObject::Create("Queue", out.root->transform());
    queueGo->transform()->SetLocalPosition(settings.queuePosition);
    GameObject* bg = GameObject::Create("bg", out.root->transform());
    // The backdrop is a child of the root, not of the queue, so the queue's position is added in:
    // by default (-0.2, -4.05) becomes (0.18, -4.03).
    bg->transform()->SetLocalPosition(settings.queuePosition + engine::Vector3(0.38f * cs, 0.02f * cs, 0));
    AddPanel(bg, {2.35f * cs, 1.3f * cs}, 0.3f * cs, Color(1, 1, 1, 0.08f), -20);
    out.queue = queueGo->AddComponent<CellQueueController>();
    out.queue->bg = bg;
    out.queue->queueCellCount = settings.queueCellCount;
    out.queue->debugMode = settings.debugMode;
    out.board->queue = out.queue;

    out.generator = std::make_shared<BlockGenerator>();
    if (!settings.assetDir.empty())
        out.generator->rules = BlockDrawRules::LoadFromAssetDir(settings.assetDir);
    BigNumber min, max;
    // The dealt range follows highestBlock, so it is worked out before the queue receives the
    // generator.
    out.generator->CalculateRateValue(settings.highestBlock, min, max);
    out.queue->Init(out.board->cellTemplate, out.board->transform(), out.board->cellSpace, out.generator);

    // Without standalone the shooter stays null and neither CreateBoard nor CreateStartQueue has
    // run; the caller does both.
    if (!settings.standalone) return out;

    GameObject* shooterGo = GameObject::Create("BoardShooter", out.root->transform());
    out.shooter = shooterGo->AddComponent<BoardShooter>();
    // BoardShooter::Start subscribes through board and passes highestBlock on, so both must be set
    // before it runs.
    out.shooter->board = out.board;
    out.shooter->queue = out.queue;
    out.shooter->highestBlock = settings.highestBlock;

    // Must precede CreateBoard, which would otherwise find the stored game; the saved queue is
    // forgotten with it.
    if (!settings.restoreSavedBoard) out.board->ClearData();
    out.board->CreateBoard(settings.highestBlock);
    out.queue->CreateStartQueue(BigNumber::zero);
    return out;
}

}  // namespace twofold
