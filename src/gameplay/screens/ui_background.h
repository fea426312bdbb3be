#pragma once
// The theme picker: one entry per background theme with its name, a marker around the chosen one.
// A click on an open theme makes it the background at once and saves the choice; a locked theme
// says on its picture and in a toast where to get it.
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/delegate/delegate.h"
#include "gameplay/playfield/background_datas.h"

namespace twofold {

namespace Kelvor::UI {

class UIBackgroundItem : public engine::Component {
  public:
    std::string id;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::GameObject> lockMark;  // shown while the theme is locked
    engine::Ref<engine::Text> nameText;

    void FillData(const std::string& themeId, const std::string& name, const std::string& thumb);
    void ShowLocked(bool locked);
    void Awake() override;
    void OnClick();
};

class UIBackground : public engine::Component {
  public:
    engine::Ref<engine::Transform> itemParent;
    std::function<UIBackgroundItem*(engine::Transform* parent, size_t index)> makeItem;  // builds entry i
    engine::Ref<engine::Transform> currentObject;  // the selection marker
    const BackgroundDatas* data = nullptr;         // BackgroundDatas::Active() when not set
    std::vector<engine::Ref<UIBackgroundItem>> items;

    bool isInit() const { return isInit_; }
    void Init();
    void OnChanged(const std::string& id);

    void OnEnable() override;
    void OnDisable() override;

  private:
    const BackgroundDatas& List() const { return data ? *data : BackgroundDatas::Active(); }
    void OnField(std::string id) { OnChanged(id); }
    bool isInit_ = false;
    bool listening_ = false;
    engine::Delegate<void(std::string)> listener_;
};

// The picker in the game's popup frame; each entry's button is called "theme" + the theme's id.
engine::GameObject* BuildThemesScreen(engine::Transform* parent);

}  // namespace Kelvor::UI

}  // namespace twofold
