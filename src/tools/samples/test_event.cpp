// Raises the float game event 10 every frame with the running time, and listens to it.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/time/time.h"
#include "events/game_event_manager.h"
#include "locale/message.h"
#include "tools/samples/sample_scenes.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold::tools {
namespace {

namespace W = Kelvor::UI::Widgets;

constexpr int32_t kTimeEvent = 10;

class TestEvent : public engine::Component {
  public:
    engine::Ref<engine::Text> readout;

    // Both calls go through Receiver(), so the removal names the same object and method as the
    // registration; no copy of the binding is kept.
    void OnEnable() override { GameEventManager::RegisterFloat(kTimeEvent, Receiver()); }
    void OnDisable() override { GameEventManager::RemoveFloat(kTimeEvent, Receiver()); }
    void Update() override { GameEventManager::Raise(kTimeEvent, engine::Time::time(), true); }

  private:
    void OnTime(float seconds) {
        // Counted before the label is looked up, so an event that arrives while `readout` is empty
        // still adds to the total. The total also survives disabling, as nothing resets it.
        ++received_;
        if (engine::Text* t = readout.Get())
            t->text = "event 10: " + std::to_string(seconds) + " s\nreceived " + std::to_string(received_) +
                      " times";
    }
    GameEvent<float> Receiver() { return GameEvent<float>::Bind(this, &TestEvent::OnTime); }
    int received_ = 0;
};

}  // namespace

void BuildTestEvent(engine::Transform* area) {
    // The component exists before its text does; until `readout` is set below, OnTime only counts.
    auto* test = area->gameObject()->AddComponent<TestEvent>();
    auto* text =
        W::MakeText(area, "readout", locale::Untranslated(""), 56, engine::Color::White(), {1000, 300});
    text->wrap = true;
    test->readout = text;
}

}  // namespace twofold::tools
