// An int and a float with change callbacks: V sets the int to a random value in
// [-100000, 100000), a tap sets the float to a random value in [0, 1).
#include <random>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/delegate/delegate.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "locale/message.h"
#include "tools/samples/sample_scenes.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold::tools {
namespace {

namespace W = Kelvor::UI::Widgets;

// A change takes one path: the setter stores the value, calls the listeners and then redraws the
// text. The component listens to its own lists, and its listeners only note what happened.
class DemoTakeValue : public engine::Component, public engine::IPointerDownHandler {
  public:
    engine::ListenerList<int> OnIntChanged;
    engine::ListenerList<float> OnFloatChanged;
    engine::Ref<engine::Text> readout;

    void Start() override {
        // The listeners capture this, which holds because the lists are members and end with the
        // component. They write last_change_, so the setters must call Show after Invoke or the
        // readout would be one change behind.
        OnIntChanged.Add([this](int v) { last_change_ = "int changed to " + std::to_string(v); });
        OnFloatChanged.Add([this](float v) { last_change_ = "float changed to " + std::to_string(v); });
        Show();
    }
    void Update() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::V)) {
            // Both ends can be drawn here, so 99999 is the largest value of the half-open range.
            std::uniform_int_distribution<int> pick(-100000, 99999);
            SetInt(pick(random_));
        }
    }
    void OnPointerDown(engine::PointerEventData&) override {
        // Unlike the integer draw, this distribution leaves its upper bound out.
        std::uniform_real_distribution<float> pick(0, 1);
        SetFloat(pick(random_));
    }
    void SetInt(int v) {
        // An equal value calls no listener: drawing 0 while the int is still 0 leaves "no change
        // yet" on screen.
        if (v == int_value_) return;
        // Stored before Invoke, so a listener that sets the same value again returns at once
        // instead of calling the listeners without end.
        int_value_ = v;
        OnIntChanged.Invoke(v);
        Show();
    }
    void SetFloat(float v) {
        if (v == float_value_) return;
        float_value_ = v;
        OnFloatChanged.Invoke(v);
        Show();
    }

  private:
    // Writes the whole text anew from the three fields, so it can be called at any time; without a
    // readout it does nothing.
    void Show() {
        if (engine::Text* t = readout.Get())
            t->text = "int " + std::to_string(int_value_) + "\nfloat " + std::to_string(float_value_) + "\n" +
                      last_change_;
    }
    int int_value_ = 0;
    float float_value_ = 0;
    std::string last_change_ = "no change yet";
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace

// The image is fully clear and is there to receive taps across the area, since the component
// handling them is on the same object.
void BuildDemoTakeValue(engine::Transform* area) {
    area->gameObject()->AddComponent<engine::Image>()->color = engine::Color::Clear();
    auto* demo = area->gameObject()->AddComponent<DemoTakeValue>();
    auto* text =
        W::MakeText(area, "readout", locale::Untranslated(""), 56, engine::Color::White(), {1000, 400});
    text->wrap = true;
    demo->readout = text;
}

}  // namespace twofold::tools
