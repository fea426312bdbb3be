#pragma once
// Builders for the pieces every screen is made of, in the game's look.
#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/game_object.h"
#include "locale/message.h"

namespace twofold {

namespace Kelvor::UI::Widgets {

using engine::Vector2;

// A rect object of `size`, anchored at `anchor` (also its pivot) and placed at `position`.
engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, Vector2 size,
                             Vector2 position = {}, Vector2 anchor = {0.5f, 0.5f});
// A rect object that fills its parent.
engine::GameObject* MakeStretched(const std::string& name, engine::Transform* parent);

engine::Image* AddRounded(engine::GameObject* go, engine::Color color, float radius);
// A gold coin disc with its shadow `shadowDrop` units below it (the glyph, if any, is the caller's).
engine::Image* AddCoinDisc(engine::GameObject* go, float shadowDrop);
// A rounded panel with a soft shadow.
engine::Image* MakePanel(engine::Transform* parent, const std::string& name, Vector2 size,
                         Vector2 position = {});
// The text is a message (locale::Msg ...), so it follows the language; numbers and names that are
// the same in every language come as locale::Untranslated.
engine::Text* MakeText(engine::Transform* parent, const std::string& name, locale::Message text,
                       float fontSize, engine::Color color, Vector2 size, Vector2 position = {},
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Text* MakeIcon(engine::Transform* parent, const std::string& name, const char* glyph, float fontSize,
                       engine::Color color, Vector2 size, Vector2 position = {});

// The one way a game button is made: a press, by tap, key, pad or script, plays the "click"
// effect (through PlaySoundFx, so it follows the effects volume and is silent when muted).
engine::Button* AddButton(engine::GameObject* go);
// The name of the effect every button press plays.
inline constexpr const char* kClickSound = "click";

enum class ButtonStyle { Primary, Secondary, Close };
// A button whose object is called `name` (scripts press buttons by object name), with a label
// child (or an icon for the close style).
engine::Button* MakeButton(engine::Transform* parent, const std::string& name, locale::Message label,
                           Vector2 size, Vector2 position, ButtonStyle style = ButtonStyle::Primary);

// A full-screen dim layer that also takes the taps meant for what lies behind a popup.
engine::Image* MakeBackdrop(engine::Transform* parent);

}  // namespace Kelvor::UI::Widgets

}  // namespace twofold
