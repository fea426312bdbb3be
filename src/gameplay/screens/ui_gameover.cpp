/*
 * Stages the end of a game: OnEnable resets the screen, the screen's show completion calls
 * DoShowScore, and that starts the TweenValue coroutine, which counts up and then reveals the play
 * button. best_ links the two ends, taken in OnEnable and compared once the count is over.
 */
#include "gameplay/screens/ui_gameover.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "base/numbers/game_block_extension.h"
#include "data/data_manager.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "flow/game/game_manager.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/statistics/gameplay_statistics.h"
#include "locale/message.h"

namespace twofold {

void UIGameover::Awake() {
    if (!UIObject) UIObject = GetComponent<Kelvor::UI::UIObject>();
    if (auto* b = playButton.Get()) b->onClick.Add([] { GameManager::Restart(true); });
    if (auto* screen = UIObject.Get())
        screen->OnShowCompleted.Add(engine::Delegate<void()>::Bind(this, &UIGameover::DoShowScore));
}

void UIGameover::OnEnable() {
    if (auto* t = scoreText.Get()) t->text = std::string(1, '0');
    // The running game's statistics come first and the stored profile second; with neither, best
    // keeps its default value.
    BigNumber best;
    if (GameplayStatistics* stats = GameplayController::statistics())
        best = stats->hiScore;
    else if (PlayerStatistics* profile = DataManager::playerStatistics())
        profile->Get<BigNumber>(PlayerStatisticsIds::HISCORE, best);
    if (auto* t = hiScoreText.Get()) t->text = GameBlockExtension::To2048String(best);
    best_ = best;
    if (auto* b = playButton.Get()) b->gameObject()->SetActive(false);
    if (auto* badge = newBest.Get()) badge->SetActive(false);
}

void UIGameover::DoShowScore() {
    BigNumber score;
    if (GameplayStatistics* stats = GameplayController::statistics()) score = stats->score();
    StopAllCoroutines();  // a second show completion must not run two counts
    StartCoroutine(TweenValue(score, kCountSeconds));
}

engine::Routine UIGameover::TweenValue(BigNumber number, float duration) {
    SoundManager::Play("GameOver");
    float timeLeft = duration;
    while (timeLeft > 0) {
        // Clamped at 0 so a long frame cannot push the factor past 1. With 1 of 2 seconds left the
        // factor is 0.5, and a score of 1000 shows as 500.
        timeLeft = std::max(timeLeft - engine::Time::deltaTime(), 0.0f);
        if (auto* t = scoreText.Get())
            t->SetMessage(locale::Number(ScoreText(number * static_cast<double>(1 - timeLeft / duration))));
        co_await engine::NextFrame();
    }
    // Written again from number itself, because a duration of 0 or less skips the loop.
    if (auto* t = scoreText.Get()) t->SetMessage(locale::Number(ScoreText(number)));
    if (auto* b = playButton.Get()) b->gameObject()->SetActive(true);
    // Strictly greater: equalling the old best earns no badge.
    if (auto* badge = newBest.Get(); badge && number > best_) {
        badge->SetActive(true);
        badge->transform()->SetLocalScale(engine::Vector3(0.6f, 0.6f, 1));
        engine::tween::DOScale(badge->transform(), 1.0f, 0.25f)
            .SetEase(engine::Ease::OutBack)
            .SetDecorative();
    }
}

}  // namespace twofold
