// The spring demo: a square that springs in the plane to where the player clicks, and every
// NudgeFrequency seconds gets a kick of position, rotation and scale; its angle can be typed in.
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <system_error>

#include "engine/canvas/graphic.h"
#include "engine/input/pointer_events.h"
#include "engine/log/log.h"
#include "locale/message.h"
#include "spring/runtime/spring_to_rotation.h"
#include "spring/runtime/spring_to_scale.h"
#include "spring/runtime/spring_to_target.h"
#include "tools/samples/sample_scenes.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold::tools {
namespace {

namespace W = Kelvor::UI::Widgets;
using namespace Kelvor::Spring::Runtime;

// The references are filled in by BuildDemo2D once the component exists, and each use checks its
// target first, so a destroyed spring or text is passed over while the others go on working.
class Demo2D : public engine::Component, public engine::IPointerDownHandler {
  public:
    // Seconds between kicks. NudgeEvery reads it at the start of each wait, so a change counts
    // from the next wait on.
    float NudgeFrequency = 5;
    engine::Ref<SpringToTarget2D> mover;
    engine::Ref<SpringToRotation> spinner;
    engine::Ref<SpringToScale> pulser;
    engine::Ref<engine::Text> readout;

    void OnPointerDown(engine::PointerEventData& e) override {
        if (SpringToTarget2D* m = mover.Get()) m->SpringTo(e.position);
    }

    // A routine rather than a check in Update: a window that sleeps while nothing moves still
    // wakes for it on time.
    void Start() override { StartCoroutine(NudgeEvery()); }

    void Update() override {
        if (engine::Text* t = readout.Get()) {
            const engine::Transform* square = mover ? mover->transform() : nullptr;
            // Position and angle are rounded to whole numbers, but the scale is cut to four
            // characters: 1.256 becomes "1.256000" and shows as "1.25".
            if (square)
                t->text = "x " + std::to_string(std::lround(square->position().x)) + "   y " +
                          std::to_string(std::lround(square->position().y)) + "   angle " +
                          std::to_string(std::lround(square->rotation())) + "   scale " +
                          std::to_string(square->localScale().x).substr(0, 4);
        }
    }

    void NudgeAll() {
        std::uniform_real_distribution<float> side(-1, 1);
        // The x kick is random between -1500 and 1500, while the y kick is the same each time.
        if (SpringToTarget2D* m = mover.Get()) m->Nudge({side(random_) * 1500, 3000});
        // Only the direction of the turn is random, not its speed. Naming Vector3 picks the
        // overload that takes an angular velocity; the float one would bring the number into
        // 0..360 first and lose the sign.
        if (SpringToRotation* r = spinner.Get())
            r->Nudge(engine::Vector3{0, 0, side(random_) > 0 ? 2000.0f : -2000.0f});
        // Equal x and y keep the square's sides equal; z has nothing to show in the plane.
        if (SpringToScale* s = pulser.Get()) s->Nudge({12, 12, 0});
    }

    void SetRotation(const std::string& text) {
        float degrees = 0;
        const char* end = text.data() + text.size();
        // from_chars skips no leading spaces and stops at the first character it can't use, so the
        // end pointer must be checked as well: "90" passes, "90deg" stops at the d and is refused,
        // and empty text gives an error code. It does accept "inf" and "nan", hence the isfinite
        // test.
        const auto [ptr, ec] = std::from_chars(text.data(), end, degrees);
        if (ec != std::errc() || ptr != end || !std::isfinite(degrees)) {
            engine::Debug::LogWarning("Demo2D: \"" + text + "\" is not an angle in degrees");
            return;
        }
        engine::Debug::Log("Demo2D: turning to " + text + " degrees");
        if (SpringToRotation* r = spinner.Get()) r->SpringTo(degrees);
    }

  private:
    // Waits before it kicks, so with the default of 5 the first kick comes five seconds after
    // Start. The loop has no end of its own, and the co_await in each round is what hands control
    // back to the engine.
    engine::Routine NudgeEvery() {
        for (;;) {
            co_await engine::Seconds(NudgeFrequency);
            NudgeAll();
        }
    }
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace

void BuildDemo2D(engine::Transform* area) {
    // The area takes the clicks; the square does not, so a click on it still moves it.
    area->gameObject()->AddComponent<engine::Image>()->color = engine::Color::Clear();
    auto* demo = area->gameObject()->AddComponent<Demo2D>();

    engine::GameObject* square = W::MakeRect("square", area, {180, 180});
    auto* image = W::AddRounded(square, engine::Color::FromHex("#F2B33D"), 28);
    image->raycastTarget = false;
    image->hasShadow = true;
    W::MakeText(square->transform(), "label", locale::Untranslated("2"), 96, engine::Color::White(),
                {180, 180})
        ->raycastTarget = false;
    // All three springs sit on the same object, so one kick from NudgeAll can move, turn and scale
    // it together.
    demo->mover = square->AddComponent<SpringToTarget2D>();
    demo->spinner = square->AddComponent<SpringToRotation>();
    demo->pulser = square->AddComponent<SpringToScale>();

    auto* readout = W::MakeText(area, "readout", locale::Untranslated(""), 34,
                                engine::Color::FromHex("#B8C0D8"), {1000, 60}, {0, 300});
    readout->transform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    demo->readout = readout;
}

// Demo2D sits on the area below the sample's root, so the search goes through the children. A null
// root or one without the demo is ignored.
void Demo2DRotationText(engine::GameObject* root, const std::string& text) {
    if (!root) return;
    if (auto* demo = root->GetComponentInChildren<Demo2D>()) demo->SetRotation(text);
}

}  // namespace twofold::tools
