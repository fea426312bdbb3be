// A timed routine reporting progress 1 to 100, one step every 0.005 s of real time, then
// completing 0.5 s later; "Again" runs it once more.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/routine/coroutine.h"
#include "locale/message.h"
#include "tools/samples/sample_scenes.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold::tools {
namespace {

namespace W = Kelvor::UI::Widgets;

class TestLoading : public engine::Component {
  public:
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Text> label;

    void Start() override { Run(); }
    // Stops the routine in progress first, so a press at, say, 40% starts over at 1% instead of
    // leaving two routines writing to the same bar and label.
    void Run() {
        StopAllCoroutines();
        StartCoroutine(Load());
    }

  private:
    // The waits add up to 100 x 0.005 + 0.5, about 1 s at least. The full bar with "Loading 100%"
    // stays through the last half second before the label turns to "Done".
    engine::Routine Load() {
        for (int progress = 1; progress <= 100; ++progress) {
            Report(progress, "Loading " + std::to_string(progress) + "%");
            co_await engine::SecondsRealtime(0.005f);
        }
        co_await engine::SecondsRealtime(0.5f);
        Report(100, "Done");
    }
    void Report(int progress, const std::string& text) {
        // The cast comes before the division: 37 gives 0.37, while integer division would give 0
        // for every step below 100.
        if (engine::Image* b = bar.Get()) b->fillAmount = static_cast<float>(progress) / 100.0f;
        if (engine::Text* t = label.Get()) t->text = text;
    }
};

}  // namespace

void BuildTestLoading(engine::Transform* area) {
    auto* loading = area->gameObject()->AddComponent<TestLoading>();
    W::AddRounded(W::MakeRect("track", area, {800, 60}), engine::Color::FromHex("#2E3548"), 30);
    auto* bar = W::AddRounded(W::MakeRect("bar", area, {800, 60}), engine::Color::FromHex("#4CC38A"), 30);
    bar->filled = true;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillAmount = 0;
    loading->bar = bar;
    loading->label = W::MakeText(area, "progress", locale::Untranslated(""), 56, engine::Color::White(),
                                 {800, 80}, {0, 110});
    engine::Button* again =
        W::MakeButton(area, "againButton", locale::Untranslated("Again"), {300, 110}, {0, -160});
    // The button's listener holds a Ref rather than the pointer, so a press after the component is
    // gone does nothing.
    engine::Ref<TestLoading> ref(loading);
    again->onClick.Add([ref] {
        if (TestLoading* l = ref.Get()) l->Run();
    });
}

}  // namespace twofold::tools
