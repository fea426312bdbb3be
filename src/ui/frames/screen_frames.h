#pragma once
// The frames every screen of the game is built in, with their show and hide motion:
//   popup:  a dimmed backdrop, a centred rounded panel with a title in capitals (and a close
//           button for screens that back may close); fades in while the panel scales up
//   scene / normal: a full-screen layer (opaque or clear) with an optional title; fades
// Later screens build their content into `body` and register the root with the UIManager.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/game_object.h"
#include "locale/message.h"
#include "ui/core/ui_object.h"

namespace twofold {

namespace Kelvor::UI {

struct ScreenFrame {
    engine::GameObject* root = nullptr;
    UIObject* screen = nullptr;
    engine::Transform* panel = nullptr;  // the rounded panel (popups) or the full-screen layer
    engine::Text* title = nullptr;       // null when built without a title
    engine::Transform* body = nullptr;   // where the content goes
    engine::Button* closeButton = nullptr;
};

// The screen object's game object, named as screens are named ("UIPopup-Pause").
engine::GameObject* MakeScreenRoot(engine::Transform* parent, UIName name, UIType type);

// Decorates a root that already carries its UIObject (or a subclass of it). Titles are shown in
// capitals; an empty message means no title.
ScreenFrame DecoratePopup(UIObject* screen, locale::Message title, engine::Vector2 panelSize, bool withClose);
ScreenFrame DecorateFullScreen(UIObject* screen, locale::Message title, bool opaque);

// Adds the timers (completion) and the value animations (look) of the standard show and hide,
// and drives the value animations from the screen's events. `panel` may be null (fade only).
void AddStandardTransition(UIObject* screen, engine::Transform* panel);

template <class Screen = UIObject>
ScreenFrame BuildPopupFrame(engine::Transform* parent, UIName name, locale::Message title,
                            engine::Vector2 panelSize, bool withClose, UIType type = UIType::Popup) {
    engine::GameObject* root = MakeScreenRoot(parent, name, type);
    auto* screen = root->AddComponent<Screen>();
    screen->name = name;
    screen->type = type;
    screen->backable = withClose;
    return DecoratePopup(screen, std::move(title), panelSize, withClose);
}

template <class Screen = UIObject>
ScreenFrame BuildFullScreenFrame(engine::Transform* parent, UIName name, UIType type, locale::Message title,
                                 bool opaque) {
    engine::GameObject* root = MakeScreenRoot(parent, name, type);
    auto* screen = root->AddComponent<Screen>();
    screen->name = name;
    screen->type = type;
    return DecorateFullScreen(screen, std::move(title), opaque);
}

}  // namespace Kelvor::UI

}  // namespace twofold
