/*
 * Throws coins from a point and fades them out. The static UICoinFx::Emit forwards to the
 * CoinBurst of the current instance, which creates one object and one tween per coin; the tween
 * moves the coin and destroys it at the end.
 */
#include "ui/loading/ui_coin_fx.h"

#include <cmath>
#include <random>

#include "engine/canvas/graphic.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/tween/reduced_motion.h"
#include "engine/tween/tween.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Kelvor::UI {

void UICoinFx::Awake() {
    instance_ = this;  // the last one created wins
    if (!coinFx) coinFx = GetComponent<CoinBurst>();
}

void UICoinFx::Emit(int amount) {
    // Without an instance, or with one that has no burst, the call only logs a warning.
    UICoinFx* fx = instance_.Get();
    if (!fx || !fx->coinFx) {
        engine::Debug::LogWarning("UICoinFx.Emit: no coin burst in the scene");
        return;
    }
    fx->coinFx->Emit(amount);
}

void CoinBurst::Emit(int amount) {
    // From 27 to 153 degrees, where 90 is straight up.
    std::uniform_real_distribution<float> angle(0.15f * 3.14159f, 0.85f * 3.14159f);  // mostly upwards
    std::uniform_real_distribution<float> jitter(0.6f, 1.0f);
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* coin = engine::GameObject::CreateUI("coin", transform());
        engine::Transform* t = coin->transform();
        t->SetSizeDelta({coinSize, coinSize});
        engine::Image* img = Widgets::AddCoinDisc(coin, 6);
        img->raycastTarget = false;

        const float a = angle(rng_);
        const float v = speed * jitter(rng_);
        // Under reduced motion the coins do not fly: they fade where they appear.
        const bool still = engine::tween::ReducedMotion();
        const engine::Vector2 velocity =
            still ? engine::Vector2{} : engine::Vector2{std::cos(a) * v, std::sin(a) * v};
        const float g = still ? 0 : gravity, life = lifetime;
        engine::Ref<engine::Transform> tr(t);
        engine::Ref<engine::Image> im(img);
        // The value runs linearly from 0 to life over life seconds, so s is the elapsed time and
        // the position follows directly from the throw formula. The cubic fade keeps coins visible
        // for long: at half the lifetime alpha is still 1 - 0.125 = 0.875.
        engine::tween::DOValue(
            0, life, life,
            [tr, im, velocity, g, life](float s) {
                if (auto* x = tr.Get())
                    x->SetAnchoredPosition({velocity.x * s, velocity.y * s - 0.5f * g * s * s});
                if (auto* c = im.Get()) c->color.a = 1 - std::pow(s / life, 3.0f);
            })
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .SetTarget(t)
            .OnComplete([tr] {
                if (auto* x = tr.Get()) engine::Destroy(x->gameObject());
            });
    }
}

// A destroyed coin can remain a child until its queued removal happens, so those are left out of
// the count.
int CoinBurst::liveCoins() const {
    int n = 0;
    for (int i = 0; i < transform()->childCount(); ++i)
        if (!transform()->GetChild(i)->gameObject()->isDestroyQueued()) ++n;
    return n;
}

}  // namespace Kelvor::UI

}  // namespace twofold
