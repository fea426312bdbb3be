/*
 * Builds the common parts of a screen and wires its show and hide motion. A decorate function
 * takes a root that already has its screen object, adds the children, records them in a
 * ScreenFrame and finishes with AddStandardTransition. From then on the screen's four events drive
 * the look: show and hide start the value animations, and the two completed events write the final
 * values.
 */
#include "ui/frames/screen_frames.h"

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/tween/tween.h"
#include "ui/animation/ui_animation_base.h"
#include "ui/animation/ui_animation_fade.h"
#include "ui/animation/ui_animation_scale.h"
#include "ui/manager/ui_back_button.h"
#include "ui/manager/ui_manager.h"
#include "ui/widgets/ui_text_case.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Kelvor::UI {

using engine::Vector2;
using engine::Vector3;

engine::GameObject* MakeScreenRoot(engine::Transform* parent, UIName name, UIType type) {
    const std::string objectName = "UI" + std::string(UITypeName(type)) + "-" + std::string(UINameText(name));
    return Widgets::MakeStretched(objectName, parent);
}

void AddStandardTransition(UIObject* screen, engine::Transform* panel) {
    engine::GameObject* root = screen->gameObject();
    auto* group = root->GetComponent<engine::CanvasGroup>();
    // A group the caller has already put on the root is reused, so its settings stay in force.
    if (!group) group = root->AddComponent<engine::CanvasGroup>();

    // Completion timers.
    auto* showTimer = root->AddComponent<UIAnimationBase>();
    // The timers use the same duration constants as the value animations below. Give one a
    // different length and the completed handlers would cut the motion short or land after it has
    // ended.
    showTimer->_duration = Theme::kShowDuration;
    showTimer->_applyState = UIState::Show;
    auto* hideTimer = root->AddComponent<UIAnimationBase>();
    hideTimer->_duration = Theme::kHideDuration;
    hideTimer->_applyState = UIState::Hide;

    // The look.
    auto* fadeIn = root->AddComponent<UIAnimationFade>();
    fadeIn->_useInitValue = true;
    fadeIn->_startValue = 0;
    fadeIn->_targetValue = 1;
    fadeIn->_duration = Theme::kShowDuration;
    fadeIn->_applyState = UIState::Show;
    auto* fadeOut = root->AddComponent<UIAnimationFade>();
    fadeOut->_startValue = 1;
    fadeOut->_targetValue = 0;
    fadeOut->_duration = Theme::kHideDuration;
    fadeOut->_applyState = UIState::Hide;
    UIAnimationScale* grow = nullptr;
    UIAnimationScale* shrink = nullptr;
    if (panel) {
        grow = panel->gameObject()->AddComponent<UIAnimationScale>();
        grow->_startValue = Vector3(Theme::kPanelStartScale, Theme::kPanelStartScale, 1);
        grow->_targetValue = Vector3::One();
        grow->_duration = Theme::kShowDuration;
        grow->_applyState = UIState::Show;
        // OutBack overshoots its target before settling, so the panel is briefly larger than full
        // size.
        grow->ease = engine::Ease::OutBack;
        shrink = panel->gameObject()->AddComponent<UIAnimationScale>();
        shrink->_startValue = Vector3::One();
        shrink->_targetValue = Vector3(Theme::kPanelEndScale, Theme::kPanelEndScale, 1);
        shrink->_duration = Theme::kHideDuration;
        shrink->_applyState = UIState::Hide;
        shrink->ease = engine::Ease::InQuad;
    }

    // The handlers below hold these references and test each one before use, since an object may
    // be gone when an event fires. Without a panel, p, up and down are simply empty, so the same
    // handlers serve the fade-only case.
    engine::Ref<engine::CanvasGroup> g(group);
    engine::Ref<engine::Transform> p(panel);
    engine::Ref<UIAnimationFade> in(fadeIn), out(fadeOut);
    engine::Ref<UIAnimationScale> up(grow), down(shrink);
    // Value animations are prepared once, when the screen's timers are.
    fadeIn->DoInit();
    fadeOut->DoInit();
    if (grow) grow->DoInit();
    if (shrink) shrink->DoInit();

    // Stops whatever still runs on the group and the panel. Without it, a hide that begins halfway
    // through a show would leave two tweens writing the same alpha and scale.
    auto stop = [g, p] {
        if (auto* cg = g.Get()) engine::tween::Kill(cg);
        if (auto* t = p.Get()) engine::tween::Kill(t);
    };
    screen->OnShow.Add([g, in, up, stop] {
        // Stopping comes first; after the DoAnimation calls it would end the motion just started.
        stop();
        // Undoes the lock set by OnHide; otherwise a screen shown for the second time would ignore
        // input.
        if (auto* cg = g.Get()) cg->interactable = true;
        if (auto* a = in.Get()) a->DoAnimation(false);
        if (auto* a = up.Get()) a->DoAnimation(false);
    });
    screen->OnHide.Add([g, out, down, stop] {
        stop();
        // No taps while leaving: a second press must not pick another action.
        if (auto* cg = g.Get()) cg->interactable = false;
        if (auto* a = out.Get()) a->DoAnimation(false);
        if (auto* a = down.Get()) a->DoAnimation(false);
    });
    // A show or hide without animation completes at once: land on the end values.
    screen->OnShowCompleted.Add([g, p, stop] {
        // Tweens are stopped before the values are written, or a running one could overwrite them
        // on its next step.
        stop();
        if (auto* cg = g.Get()) cg->alpha = 1;
        if (auto* t = p.Get()) t->SetLocalScale(Vector3::One());
    });
    // Only alpha is settled here. The panel's scale is left as it is, and the next OnShowCompleted
    // brings it back to one.
    screen->OnHideCompleted.Add([g, stop] {
        stop();
        if (auto* cg = g.Get()) cg->alpha = 0;
    });
}

namespace {
constexpr float kCloseSize = 96, kCloseInset = 36;  // the close cross in a popup's upper right corner
}  // namespace

ScreenFrame DecoratePopup(UIObject* screen, locale::Message title, Vector2 panelSize, bool withClose) {
    ScreenFrame f;
    f.root = screen->gameObject();
    f.screen = screen;
    engine::Transform* rt = f.root->transform();
    Widgets::MakeBackdrop(rt);
    engine::Image* panel = Widgets::MakePanel(rt, "panel", panelSize);
    f.panel = panel->transform();
    // With a close button the title keeps clear of it on both sides, so it stays centred.
    const float titleWidth = panelSize.x - (withClose ? 2 * (kCloseInset + kCloseSize + 24) : 220);
    f.title = Widgets::MakeText(f.panel, "title", std::move(title.Upper()), Theme::kTitleSize, Theme::kTitle,
                                {titleWidth, 120}, {0, -70}, engine::TextAnchor::MiddleCenter);
    f.title->transform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    f.title->transform()->SetPivot({0.5f, 1});
    engine::GameObject* body = engine::GameObject::CreateUI("body", f.panel);
    body->transform()->Stretch();
    // On a stretched rect this is the difference from the parent's size: a 900 by 900 panel gives
    // a body of 820 by 660. The shift of -60 then leaves 180 free at the top for the title and 60
    // at the bottom.
    body->transform()->SetSizeDelta({-80, -240});
    body->transform()->SetAnchoredPosition({0, -60});
    f.body = body->transform();
    if (withClose) {
        f.closeButton = Widgets::MakeButton(f.panel, "closeButton", {}, {kCloseSize, kCloseSize},
                                            {-kCloseInset, -kCloseInset}, Widgets::ButtonStyle::Close);
        f.closeButton->transform()->SetAnchors({1, 1}, {1, 1});
        f.closeButton->transform()->SetPivot({1, 1});
        f.closeButton->gameObject()->AddComponent<UIBackButton>();
    }
    AddStandardTransition(screen, f.panel);
    return f;
}

ScreenFrame DecorateFullScreen(UIObject* screen, locale::Message title, bool opaque) {
    ScreenFrame f;
    f.root = screen->gameObject();
    f.screen = screen;
    engine::Transform* rt = f.root->transform();
    engine::GameObject* layer = Widgets::MakeStretched("layer", rt);
    if (opaque) {
        auto* bg = layer->AddComponent<engine::Image>();
        bg->color = Theme::kSceneBackground;
    }
    f.panel = layer->transform();
    if (!title.empty()) {
        f.title = Widgets::MakeText(f.panel, "title", std::move(title.Upper()), Theme::kTitleSize * 1.3f,
                                    Theme::kTitle, {960, 160}, {0, -220});
        f.title->transform()->SetAnchors({0.5f, 1}, {0.5f, 1});
        f.title->transform()->SetPivot({0.5f, 1});
    }
    // The body covers the whole layer, title included, so content has to keep clear of the title
    // itself.
    engine::GameObject* body = engine::GameObject::CreateUI("body", f.panel);
    body->transform()->Stretch();
    f.body = body->transform();
    AddStandardTransition(screen, nullptr);
    return f;
}

}  // namespace Kelvor::UI

}  // namespace twofold
