#pragma once
// The view of one block, on the board and in the queue: a rounded tile over a darker lip, the
// number (or the infinity sign), and a glow for the highest blocks. Scale 1 is one board slot.
#include <functional>
#include <string>

#include "base/numbers/big_number.h"
#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "gameplay/block/cell_color_configs.h"

namespace twofold {

class CellComponent : public engine::Component {
  public:
    // Parts, wired by the template (MakeCellTemplate).
    engine::Ref<engine::TextRenderer> text;
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::SpriteRenderer> shadow;
    engine::Ref<engine::GameObject> infinity;
    engine::Ref<engine::GameObject> hiblockEffect;

    engine::Color lastColor = engine::Color::White();
    engine::Color currentColor = engine::Color::White();
    engine::Color currentShadowColor = engine::Color::White();
    std::string st;

    using ColorCallback = std::function<void(engine::Color)>;

    void SetValue(BigNumber v);
    void SetTextValue(BigNumber v);
    void UpdateColor(float duration, ColorCallback OnUpdate = {});
    void SetRenderColor(engine::Color color);
    engine::Color renderColor() const;
    BigNumber value() const { return value_; }
    void SetPosition(engine::Vector3 localPos, float duration, std::function<void()> OnDone = {});
    void SetScale(float scale, float duration);
    void SetScale(float scale, float start, float duration);
    void DoScaleMerged(float target, float duration);
    void SetActiveText(bool v);
    void SetActive(bool v);
    void SetHiblock(bool b);
    bool hiblockShown() const;

    // Tag of the merge swell's tweens, so a second merge can stop the first one's swell alone.
    std::string MergeTweenId() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ApplyTextColor(engine::Color tile);
    engine::TweenHandle glowPulse_;
    BigNumber value_;
    bool hasValue_ = false;  // a palette switch repaints only a block that has been given a value
    engine::Delegate<void(const CellColorConfigs&, const CellColorConfigs&)> paletteListener_;
};

// The block template: a fresh block view under `parent`.
engine::ObjectTemplate MakeCellTemplate();

}  // namespace twofold
