// A touch input component reporting press, move and release in world coordinates (through the
// main camera); a release within 0.1 world units of its press counts as a click.
#include <cstdio>
#include <deque>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/input/pointer_events.h"
#include "engine/render/camera.h"
#include "locale/message.h"
#include "tools/samples/sample_scenes.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold::tools {
namespace {

namespace W = Kelvor::UI::Widgets;
using engine::Vector3;

// Each event is turned into world coordinates and reported as a line of text. The press position
// is kept until the release, where the two are compared.
class InputModule : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
  public:
    // Measured in world units, so how far the finger may slip on the glass depends on the camera.
    float clickRadius = 0.1f;
    engine::Ref<engine::Text> readout;

    void OnPointerDown(engine::PointerEventData& e) override {
        press_ = World(e);
        Report("press", press_);
    }
    void OnDrag(engine::PointerEventData& e) override { Report("move", World(e)); }
    void OnPointerUp(engine::PointerEventData& e) override {
        const Vector3 at = World(e);
        // Only the two end points count, so a long drag that comes back to its start is still a
        // click. A press at (1, 1) released at (1.03, 1.04) is 0.05 away and clicks; released at
        // (1.3, 1.4) it is 0.5 away and doesn't.
        Report(Vector3::Distance(at, press_) <= clickRadius ? "release (click)" : "release", at);
    }

  private:
    static Vector3 World(const engine::PointerEventData& e) {
        const engine::Camera* camera = engine::Camera::main();
        const Vector3 screen{e.screenPosition.x, e.screenPosition.y, 0};
        // With no main camera the screen position is passed through unchanged, and clickRadius
        // then applies to screen units.
        return camera ? camera->ScreenToWorldPoint(screen) : screen;
    }
    void Report(const char* what, Vector3 p) {
        char line[96];
        // snprintf cuts a line that is too long for the buffer and still ends it with a zero.
        std::snprintf(line, sizeof line, "%s at %.2f, %.2f", what, p.x, p.y);
        // The newest eight lines are kept. Each drag event adds one, so a long drag soon pushes
        // its own press line out.
        lines_.push_back(line);
        while (lines_.size() > 8) lines_.pop_front();
        std::string all;
        for (const std::string& l : lines_) all += l + "\n";
        if (engine::Text* t = readout.Get()) t->text = all;
    }
    Vector3 press_;
    std::deque<std::string> lines_;
};

}  // namespace

// The component goes on the same object as the clear image, which catches the pointer for it.
void BuildInputModule(engine::Transform* area) {
    area->gameObject()->AddComponent<engine::Image>()->color = engine::Color::Clear();
    auto* module = area->gameObject()->AddComponent<InputModule>();
    auto* text =
        W::MakeText(area, "readout", locale::Untranslated(""), 44, engine::Color::White(), {1000, 700});
    text->wrap = true;
    module->readout = text;
}

}  // namespace twofold::tools
