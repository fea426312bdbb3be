#pragma once
// The yes/no dialog. The chosen action runs once the dialog has finished hiding, never during the
// hide; a hide without a choice (back) runs nothing.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "locale/message.h"
#include "ui/core/ui_object.h"

namespace twofold {

namespace Kelvor::UI {

class UIYesNoPopup : public engine::Component {
  public:
    engine::Ref<Kelvor::UI::UIObject> UIObject;  // the screen on the same object when empty
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    Action onClick;             // the chosen action
    Action close;               // hides the dialog through the screen manager; set where it is built
    float buttonSpacing = 420;  // between the centres of the two buttons

    void SetDialog(const locale::Message& title, const locale::Message& message, Action yesAction,
                   Action noAction);

    // What the dialog shows, in the active language.
    std::string title() const;
    std::string message() const;

    void Awake() override;

  private:
    void Arrange();
    locale::Message title_, message_;
};

}  // namespace Kelvor::UI

}  // namespace twofold
