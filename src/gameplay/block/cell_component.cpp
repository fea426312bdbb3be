/*
 * Draws one block and animates it: number, colours, movement, merge swell and glow. SetValue
 * stores the number, writes the text and picks the target colours, but the tile changes when
 * UpdateColor paints or fades to them; SetRenderColor bypasses the targets for passing effects.
 * The label's ink is chosen again with each painted colour. Tweens hang on the parts they change,
 * so that a newer one can replace an older one and OnDestroy can stop them. MakeCellTemplate
 * builds the object tree and wires the parts these methods use.
 */
#include "gameplay/block/cell_component.h"

#include <memory>

#include "base/numbers/game_block_extension.h"
#include "engine/canvas/ui_tweens.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "gameplay/block/block_palette.h"
#include "gameplay/block/cell_color_configs.h"

namespace twofold {

using engine::Color;

namespace {

// A slot is 1 wide, so tiles of 0.9 leave a gap of 0.1 between neighbours.
constexpr float kTileSize = 0.9f;
constexpr float kLipDepth = 0.07f;

}  // namespace

// The listener captures the bare this pointer, which is why OnDestroy has to remove it. It reads
// the active palette again from the stored value and paints without a fade.
void CellComponent::Awake() {
    paletteListener_ = BlockPalette::OnChanged.Add([this](const CellColorConfigs&, const CellColorConfigs&) {
        if (!hasValue_) return;
        currentColor = CellColorConfigs::Active().GetColor(value_);
        currentShadowColor = CellColorConfigs::GetShadowColor(currentColor);
        lastColor = currentColor;
        UpdateColor(0);
    });
}

// The former target moves to lastColor before the new one is looked up. Nothing is painted here.
void CellComponent::SetValue(BigNumber v) {
    value_ = v;
    hasValue_ = true;
    SetTextValue(v);
    lastColor = currentColor;
    currentColor = CellColorConfigs::Active().GetColor(v);
    currentShadowColor = CellColorConfigs::GetShadowColor(currentColor);
}

// Shows either the label or the infinity object, never both. It leaves value_ and the colours
// alone, so an animation can rewrite the number without changing what the block holds; st keeps
// its last text while the sign is shown.
void CellComponent::SetTextValue(BigNumber v) {
    const bool infinite = v.IsInfinity();
    if (!infinite) {
        st = GameBlockExtension::To2048String(v);
        if (auto* t = text.Get()) t->text = st;
    }
    if (auto* t = text.Get()) t->gameObject()->SetActive(!infinite);
    if (auto* inf = infinity.Get()) inf->SetActive(infinite);
}

// Needs both tile and lip: if one is missing, nothing is painted and OnUpdate is not called. With
// a duration of 0 or less OnUpdate runs once, before the return, with the final colour; otherwise
// it runs on the steps of the fade.
void CellComponent::UpdateColor(float duration, ColorCallback OnUpdate) {
    auto* tile = render.Get();
    auto* lip = shadow.Get();
    if (!tile || !lip) return;
    // An older fade has to stop first, or two tweens would write the same colour.
    engine::tween::Kill(tile);
    engine::tween::Kill(lip);
    if (duration <= 0) {
        tile->color = currentColor;
        lip->color = currentShadowColor;
        ApplyTextColor(currentColor);
        if (OnUpdate) OnUpdate(currentColor);
        return;
    }
    engine::Ref<engine::SpriteRenderer> tileRef(tile);
    engine::Ref<CellComponent> self(this);
    engine::tween::DOColor(tile, currentColor, duration).OnUpdate([tileRef, self, OnUpdate] {
        auto* t = tileRef.Get();
        if (!t) return;
        // The ink follows the colour shown at this step, not the target, so the number stays
        // readable halfway between a dark and a light tile.
        if (auto* s = self.Get()) s->ApplyTextColor(t->color);
        if (OnUpdate) OnUpdate(t->color);
    });
    engine::tween::DOColor(lip, currentShadowColor, duration);
}

// The target colours stay as they are, so the next UpdateColor(0) brings the block's own colour
// back. A fade still running would overwrite this colour at its next step.
void CellComponent::SetRenderColor(Color color) {
    if (auto* tile = render.Get()) tile->color = color;
    if (auto* lip = shadow.Get()) lip->color = CellColorConfigs::GetShadowColor(color);
    ApplyTextColor(color);
}

Color CellComponent::renderColor() const {
    const auto* tile = render.Get();
    return tile ? tile->color : Color::White();
}

// Inks the label and the infinity sign alike, so either can be switched in without a repaint.
void CellComponent::ApplyTextColor(Color tile) {
    const Color ink = CellColorConfigs::GetLabelColor(tile);
    if (auto* t = text.Get()) t->color = ink;
    if (auto* inf = infinity.Get())
        if (auto* glyph = inf->GetComponent<engine::TextRenderer>()) glyph->color = ink;
}

// With a duration of 0 or less OnDone runs before this call returns; otherwise it waits for the
// end of the move.
void CellComponent::SetPosition(engine::Vector3 localPos, float duration, std::function<void()> OnDone) {
    if (duration <= 0) {
        transform()->SetLocalPosition(localPos);
        if (OnDone) OnDone();
        return;
    }
    auto move = engine::tween::DOLocalMove(transform(), localPos, duration).SetEase(engine::Ease::Linear);
    if (OnDone) move.OnComplete(std::move(OnDone));
}

void CellComponent::SetScale(float scale, float duration) {
    if (duration <= 0) {
        transform()->SetLocalScale({scale, scale, scale});
        return;
    }
    engine::tween::DOScale(transform(), scale, duration).SetDecorative();
}

void CellComponent::SetScale(float scale, float start, float duration) {
    transform()->SetLocalScale({start, start, start});
    SetScale(scale, duration);
}

// Index 12 with generation 3 gives "cell-merge-12-3"; the generation tells apart blocks that use
// the same index one after the other.
std::string CellComponent::MergeTweenId() const {
    return "cell-merge-" + std::to_string(GetId().index) + "-" + std::to_string(GetId().generation);
}

void CellComponent::DoScaleMerged(float target, float duration) {
    // The number swells with the block: hiding it for the swell left chained blocks blank for
    // whole chains, since each new swell cancels the one that would have shown it again.
    SetActiveText(true);
    const std::string id = MergeTweenId();
    engine::tween::KillById(id);
    engine::Ref<CellComponent> self(this);
    engine::tween::DOScale(transform(), target, duration)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetDecorative()
        .SetId(id)
        .OnComplete([self] {
            if (auto* s = self.Get()) {
                s->SetActiveText(true);
                // A swell that interrupts another starts from an enlarged block: caught at 1.1, it
                // aims for 1.265 and returns to 1.1. Setting the scale to one here removes that
                // remainder.
                s->transform()->SetLocalScale(engine::Vector3::One());
            }
        });
}

// Switches the renderers, while SetTextValue switches the objects, so turning the text on does not
// bring back the label of an infinite block.
void CellComponent::SetActiveText(bool v) {
    if (auto* t = text.Get()) t->SetEnabled(v);
    if (auto* inf = infinity.Get())
        if (auto* glyph = inf->GetComponent<engine::TextRenderer>()) glyph->SetEnabled(v);
}

void CellComponent::SetActive(bool v) {
    gameObject()->SetActive(v);
}

void CellComponent::SetHiblock(bool b) {
    auto* glow = hiblockEffect.Get();
    // Repeated calls with the same state end here, so the running pulse is not restarted.
    if (!glow || glow->activeSelf() == b) return;
    glow->SetActive(b);
    glowPulse_.Kill();
    if (!b) return;
    // A slow breathing halo; it dies with the glow object.
    if (auto* halo = glow->GetComponent<engine::SpriteRenderer>()) {
        // Puts the alpha back to 0.75, since a killed pulse can leave it anywhere down to 0.3.
        halo->color = halo->color.WithAlpha(0.75f);
        glowPulse_ = engine::tween::DOFade(halo, 0.3f, 0.8f)
                         .SetEase(engine::Ease::InOutSine)
                         .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

bool CellComponent::hiblockShown() const {
    const auto* glow = hiblockEffect.Get();
    return glow && glow->activeSelf();
}

void CellComponent::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::V)) SetTextValue(BigNumber(1.0, 1000));
}

void CellComponent::OnDestroy() {
    BlockPalette::OnChanged.Remove(paletteListener_);
    // No completion of a destroyed block may run.
    engine::tween::Kill(render.Get());
    engine::tween::Kill(shadow.Get());
    engine::tween::Kill(transform());
    engine::tween::Kill(gameObject());
    engine::tween::Kill(this);
    engine::tween::KillById(MergeTweenId());
}

// Returns a function that builds a new block at each call. The sorting orders stack glow (1), lip
// (2), tile (3) and text (4).
engine::ObjectTemplate MakeCellTemplate() {
    return [](engine::Transform* parent) -> engine::GameObject* {
        using engine::GameObject;
        using engine::SpriteRenderer;
        using engine::TextRenderer;
        GameObject* root = GameObject::Create("Cell", parent);
        auto* cell = root->AddComponent<CellComponent>();

        GameObject* glowGo = GameObject::Create("hiblockEffect", root->transform());
        auto* glow = glowGo->AddComponent<SpriteRenderer>();
        glow->shape = engine::ImageShape::RoundedRectangle;
        // At 1.1 against the tile's 0.9, the glow shows 0.1 beyond each edge.
        glow->size = {kTileSize + 0.2f, kTileSize + 0.2f};
        glow->cornerRadius = 0.26f;
        glow->color = Color(1.0f, 0.82f, 0.3f, 0.7f);
        glow->sortingOrder = 1;
        glowGo->SetActive(false);

        GameObject* shadowGo = GameObject::Create("shadow", root->transform());
        // The lip is as large as the tile and drawn under it, so what shows is the strip of 0.07
        // below.
        shadowGo->transform()->SetLocalPosition({0, -kLipDepth, 0});
        auto* lip = shadowGo->AddComponent<SpriteRenderer>();
        lip->size = {kTileSize, kTileSize};
        lip->cornerRadius = 0.16f;
        lip->sortingOrder = 2;

        GameObject* tileGo = GameObject::Create("render", root->transform());
        auto* tile = tileGo->AddComponent<SpriteRenderer>();
        tile->size = {kTileSize, kTileSize};
        tile->cornerRadius = 0.16f;
        tile->sortingOrder = 3;

        GameObject* textGo = GameObject::Create("text", root->transform());
        textGo->transform()->SetLocalPosition({0, 0.01f, 0});
        auto* label = textGo->AddComponent<TextRenderer>();
        label->fontSize = 0.46f;
        label->bold = true;
        label->maxSize = {kTileSize * 0.82f, kTileSize * 0.62f};
        label->sortingOrder = 4;

        GameObject* infGo = GameObject::Create("infinity", root->transform());
        auto* glyph = infGo->AddComponent<TextRenderer>();
        glyph->text = "\xE2\x88\x9E";  // the infinity sign
        glyph->fontSize = 0.62f;
        glyph->bold = true;
        glyph->maxSize = {kTileSize * 0.8f, kTileSize * 0.7f};
        glyph->sortingOrder = 4;
        infGo->SetActive(false);

        cell->render = tile;
        cell->shadow = lip;
        cell->text = label;
        cell->infinity = infGo;
        cell->hiblockEffect = glowGo;
        return root;
    };
}

}  // namespace twofold
