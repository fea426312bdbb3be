/*
 * Builds screen pieces in layers: MakeRect or MakeStretched creates the object, and the other
 * builders put a graphic, text or button on it with the Theme's values. MakeButton joins several
 * of them: a rounded face, AddButton for the press and its sound, then an icon or a label as a
 * child. The result is returned for the caller to adjust, and nothing is kept here between calls.
 */
#include "ui/widgets/ui_widgets.h"

#include "audio/play_sound_fx.h"
#include "ui/widgets/ui_theme.h"

namespace twofold {

namespace Kelvor::UI::Widgets {

engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, Vector2 size,
                             Vector2 position, Vector2 anchor) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    engine::Transform* t = go->transform();
    // Both anchors are the same point, so the size delta below is the rect's full size and not a
    // margin against the parent.
    t->SetAnchors(anchor, anchor);
    // With the pivot equal to the anchor, position {0, 0} lines the rect up with that point of the
    // parent: anchor {0.5, 1} hangs it from the top edge, and a y of -20 moves it 20 units down.
    t->SetPivot(anchor);
    t->SetSizeDelta(size);
    t->SetAnchoredPosition(position);
    return go;
}

engine::GameObject* MakeStretched(const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->transform()->Stretch();
    return go;
}

engine::Image* AddRounded(engine::GameObject* go, engine::Color color, float radius) {
    auto* img = go->AddComponent<engine::Image>();
    img->shape = engine::ImageShape::RoundedRectangle;
    img->cornerRadius = radius;
    img->color = color;
    return img;
}

engine::Image* AddCoinDisc(engine::GameObject* go, float shadowDrop) {
    auto* img = go->AddComponent<engine::Image>();
    img->shape = engine::ImageShape::Circle;
    img->color = Theme::kCoin;
    img->hasShadow = true;
    img->shadowColor = Theme::kCoinShadow;
    // y grows upwards, so the drop is negated: a shadowDrop of 8 gives {0, -8}.
    img->shadowOffset = {0, -shadowDrop};
    return img;
}

engine::Image* MakePanel(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 position) {
    engine::Image* img =
        AddRounded(MakeRect(name, parent, size, position), Theme::kPanel, Theme::kPanelRadius);
    img->hasShadow = true;
    img->shadowColor = Theme::kPanelShadow;
    img->shadowOffset = Theme::kPanelShadowOffset;
    return img;
}

engine::Text* MakeText(engine::Transform* parent, const std::string& name, locale::Message text,
                       float fontSize, engine::Color color, Vector2 size, Vector2 position,
                       engine::TextAnchor alignment) {
    auto* t = MakeRect(name, parent, size, position)->AddComponent<engine::Text>();
    t->SetMessage(std::move(text));
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->bestFit = true;
    // Best fit may shrink a long translation, but no further than half the asked size: 54 stops at
    // 27.
    t->minFontSize = fontSize * 0.5f;
    return t;
}

engine::Text* MakeIcon(engine::Transform* parent, const std::string& name, const char* glyph, float fontSize,
                       engine::Color color, Vector2 size, Vector2 position) {
    auto* t = MakeRect(name, parent, size, position)->AddComponent<engine::Text>();
    // Set as plain text and not as a message, because a glyph is the same in every language. It
    // needs the icon font chosen below.
    t->text = glyph;
    t->font = engine::FontKind::Icon;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = false;
    return t;
}

engine::Button* AddButton(engine::GameObject* go) {
    auto* button = go->AddComponent<engine::Button>();
    auto* sound = go->AddComponent<PlaySoundFx>();
    sound->button = button;
    sound->soundFx = kClickSound;
    return button;
}

engine::Button* MakeButton(engine::Transform* parent, const std::string& name, locale::Message label,
                           Vector2 size, Vector2 position, ButtonStyle style) {
    engine::GameObject* go = MakeRect(name, parent, size, position);
    engine::Color face = Theme::kAccent, lip = Theme::kAccentShadow;
    if (style == ButtonStyle::Secondary) face = Theme::kSecondary, lip = Theme::kSecondaryShadow;
    if (style == ButtonStyle::Close) face = Theme::kCloseButton, lip = Theme::kSecondaryShadow;
    // Half the height rounds the close button fully: a height of 96 gives 48.
    const float radius = style == ButtonStyle::Close ? size.y / 2 : Theme::kButtonRadius;
    engine::Image* img = AddRounded(go, face, radius);
    if (style == ButtonStyle::Close) img->shape = engine::ImageShape::Circle;
    img->hasShadow = true;
    img->shadowColor = lip;
    img->shadowOffset = style == ButtonStyle::Close ? Vector2{0, -6} : Theme::kButtonShadowOffset;
    engine::Button* button = AddButton(go);
    button->targetGraphic = img;
    if (style == ButtonStyle::Close) {
        // The close style leaves `label` unused. Its icon is half the button's height and is
        // centred in the full face.
        MakeIcon(go->transform(), "icon", Theme::kIconClose, size.y * 0.5f, Theme::kTitle, size);
    } else {
        // The label is centred and smaller than the face, which leaves 20 units free at each side
        // and 10 above and below: a 400 by 150 button gets a 360 by 130 label.
        engine::Text* t = MakeText(go->transform(), "label", std::move(label), Theme::kButtonLabelSize,
                                   Theme::kTitle, size - Vector2{40, 20});
        t->outline = style == ButtonStyle::Primary;
        t->outlineColor = engine::Color(0.45f, 0.20f, 0, 0.45f);
    }
    return button;
}

engine::Image* MakeBackdrop(engine::Transform* parent) {
    auto* img = MakeStretched("backdrop", parent)->AddComponent<engine::Image>();
    img->color = Theme::kBackdrop;
    img->raycastTarget = true;
    return img;
}

}  // namespace Kelvor::UI::Widgets

}  // namespace twofold
