#pragma once
// The guided first game: three short steps over the real board of a profile's first game.
//   1 "Tap a column to shoot the block", a pointer over a column; any shot goes on.
//   2 "Same numbers merge and double": the queue's head is made the value on top of a column (the
//     game's own queue command) and the pointer shows that column, so the shot merges.
//   3 "The next blocks wait here", the pointer on the queue; the next shot ends the guide.
// Each step names the mouse or touch and the keys, and the gamepad once one is connected. Skip (a
// tap, or Tab) ends it at once. It is shown once per profile, kept in the stored preferences
// (kDoneKey), and a returning player (a best score, or an unfinished game restored) never sees it:
// it is marked done at once. While another screen is over the game it waits, hidden.
#include <optional>
#include <string>

#include "base/numbers/big_number.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "game_core/board/column.h"
#include "gameplay/controller/gameplay_controller.h"

namespace twofold {

class FirstGameGuide : public engine::Component {
  public:
    static constexpr const char* kDoneKey = "tutorial-done";
    static constexpr int kSteps = 3;

    engine::Ref<GameplayController> controller;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The step shown (1..3), none before the first game's first shot is due or once done.
    std::optional<int> step() const { return step_; }
    static bool done();
    // The texts on screen now (empty when hidden), for the dump and tests.
    std::string title() const;
    std::string hint() const;
    // Ends the guide for good (the Skip button, Tab).
    void Skip();

  private:
    void Build();
    // Whether the player sees the board in play, nothing over it.
    bool BoardInView() const;
    void Begin();
    void ShowStep(int step);
    // Step 2's set-up: the head becomes the value on top of a column with a block (the middle
    // one first), and the pointer moves there.
    void PrepareMerge();
    void Finish();
    void PointAtColumn(Column column);
    void PointAt(engine::Vector3 world);
    void SetVisible(bool visible);

    std::optional<int> step_;
    bool decided_ = false;        // the first game was recognised (or a returning player was)
    bool stepDone_ = false;       // the step's action happened; the next step shows once play waits
    bool merged_ = false;         // step 2: the shot made a merge
    int shots_ = 0, merges_ = 0;  // the game's counts when last looked at
    BigNumber prepared_;          // step 2: the value the set-up merges
    bool padNamed_ = false;

    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> hint_;
    engine::Ref<engine::Button> skip_;
    engine::Ref<engine::Text> skipLabel_;
    engine::Ref<engine::GameObject> pointer_;
};

}  // namespace twofold
