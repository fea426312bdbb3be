#pragma once
// A dot on a menu button while something waits there: a daily reward ready, a quest to claim. The
// dot follows the waiting flag of its source by name ("IsRewardReady" of the daily reward,
// "hasClampable" of the daily quests) through a binding made when the badge first shows.
#include <string>

#include "binding/data_binding.h"
#include "binding/property_table.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace twofold {

class UIWaitingBadge : public engine::Component, public Kelvor::MVVM::Binding::IBindable {
  public:
    enum class Source { DailyReward, DailyQuest };
    Source source = Source::DailyReward;
    engine::Ref<engine::GameObject> badge;

    // "waiting": the dot is shown.
    const Kelvor::MVVM::Binding::PropertyTable& Properties() const override;
    std::string BindingName() const override;
    bool waiting() const;
    void SetWaiting(bool value);

    void OnEnable() override;
    Kelvor::MVVM::Binding::DataBinding* binding() const { return binding_.Get(); }

    // A badge object at the upper right of `button`, shown by the new component while `source` waits.
    static UIWaitingBadge* Attach(engine::GameObject* button, float buttonSize, Source source);

  private:
    engine::Ref<Kelvor::MVVM::Binding::DataBinding> binding_;
};

}  // namespace twofold
