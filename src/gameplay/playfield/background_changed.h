#pragma once
// Shows the chosen background theme ("currentBG" of the profile) on a sprite renderer or a canvas
// image of its own object, and follows every change of the choice.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/playfield/background_datas.h"

namespace twofold {

class BackgroundChanged : public engine::Component {
  public:
    const BackgroundDatas* data = nullptr;       // BackgroundDatas::Active() when not set
    engine::Ref<engine::SpriteRenderer> render;  // found on the same object when not set
    engine::Ref<engine::Image> image;            // the same for a canvas backdrop

    void OnChanged(const std::string& id);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Listen();
    void OnField(std::string id) { OnChanged(id); }
    engine::Delegate<void(std::string)> listener_;
    bool listening_ = false;
};

}  // namespace twofold
