// An on-screen joystick: a press moves the stick under the finger; while held, the knob follows
// within dragDistance and the direction and delta are shown; on release both go back.
#include <cstdio>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/input/pointer_events.h"
#include "locale/message.h"
#include "tools/samples/sample_scenes.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold::tools {
namespace {

namespace W = Kelvor::UI::Widgets;
using engine::Vector2;

// All movement is measured from the point of the last press, kept in origin_. The press sets it,
// press and drag both go through Follow, and the release only puts the pictures and the text back.
class JoystickController : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
  public:
    // The farthest the knob goes from the press point, and also the divisor that makes the
    // direction, so it must stay above zero.
    float dragDistance = 100;
    engine::Ref<engine::Transform> stick;
    engine::Ref<engine::Transform> knob;
    engine::Ref<engine::Text> readout;
    // Where stick and knob wait between touches, in the same coordinates as the pointer's
    // position.
    Vector2 rest{540, 700};

    void OnPointerDown(engine::PointerEventData& e) override {
        // Must be set before Follow, which subtracts it. On the press itself the delta is
        // therefore zero and the knob sits in the middle of the stick.
        origin_ = e.position;
        if (engine::Transform* s = stick.Get()) s->SetPosition(e.position);
        Follow(e.position);
    }
    void OnDrag(engine::PointerEventData& e) override { Follow(e.position); }
    void OnPointerUp(engine::PointerEventData&) override {
        // Back to the fixed resting place, not to where the press was.
        if (engine::Transform* s = stick.Get()) s->SetPosition(rest);
        if (engine::Transform* k = knob.Get()) k->SetPosition(rest);
        Report({0, 0}, {0, 0});
    }

  private:
    void Follow(Vector2 pointer) {
        Vector2 delta = pointer - origin_;
        const float length = delta.Length();
        // Shortens the delta to the edge and keeps its direction. A press at (500, 600) dragged to
        // (740, 920) gives (240, 320), length 400; times 100/400 that is (60, 80), so the knob
        // goes to (560, 680) and the direction reads 0.60, 0.80. A zero length never gets here, so
        // it is not divided by.
        if (length > dragDistance) delta = delta * (dragDistance / length);
        if (engine::Transform* k = knob.Get()) k->SetPosition(origin_ + delta);
        // Direction: unit length at the edge, shorter inside.
        Report(delta / dragDistance, delta);
    }
    void Report(Vector2 direction, Vector2 delta) {
        char line[128];
        std::snprintf(line, sizeof line, "direction %.2f, %.2f\ndelta %.0f, %.0f", direction.x, direction.y,
                      delta.x, delta.y);
        if (engine::Text* t = readout.Get()) t->text = line;
    }
    Vector2 origin_;
};

}  // namespace

void BuildJoystickController(engine::Transform* area) {
    area->gameObject()->AddComponent<engine::Image>()->color = engine::Color::Clear();
    auto* joystick = area->gameObject()->AddComponent<JoystickController>();
    // Stick and knob are both children of the area, not one of the other, so moving the stick
    // doesn't carry the knob along and each is placed on its own.
    engine::GameObject* stick = W::MakeRect("stick", area, {260, 260});
    auto* ring = stick->AddComponent<engine::Image>();
    ring->shape = engine::ImageShape::Circle;
    ring->color = engine::Color(1, 1, 1, 0.18f);
    // Neither picture takes the pointer, so a press on them still reaches the area, where the
    // handlers are.
    ring->raycastTarget = false;
    engine::GameObject* knob = W::MakeRect("knob", area, {120, 120});
    auto* dot = knob->AddComponent<engine::Image>();
    dot->shape = engine::ImageShape::Circle;
    dot->color = engine::Color::FromHex("#5AA9F0");
    dot->raycastTarget = false;
    joystick->stick = stick->transform();
    joystick->knob = knob->transform();
    stick->transform()->SetPosition(joystick->rest);
    knob->transform()->SetPosition(joystick->rest);
    // The starting text is what Report writes for two zero vectors, so the readout looks the same
    // before the first touch as after a release.
    auto* text = W::MakeText(area, "readout", locale::Untranslated("direction 0.00, 0.00\ndelta 0, 0"), 44,
                             engine::Color::White(), {1000, 160}, {0, 420});
    text->wrap = true;
    joystick->readout = text;
}

}  // namespace twofold::tools
