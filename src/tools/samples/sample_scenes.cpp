/*
 * Holds the table of sample scenes and keeps track of the one that is open. OpenSample finds a
 * scene by name, closes the one before it, builds a new canvas around the scene's own content and
 * records both in one shared state. Closing, asking and sending text all work from that state. The
 * root can disappear without CloseSample, so the queries check it before they trust the record.
 */
#include "tools/samples/sample_scenes.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "locale/message.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold::tools {
namespace {

namespace W = Kelvor::UI::Widgets;

// Above every screen of the game, toasts included.
constexpr int kSampleSortingOrder = 1000;

// The root is held by reference and reads as null once the object is gone; the scene points into
// the static table.
struct OpenState {
    engine::Ref<engine::GameObject> root;
    const SampleScene* scene = nullptr;
};

OpenState& Opened() {
    static OpenState state;
    return state;
}

}  // namespace

// The list is const and lives until the program ends, so pointers to its entries stay good. An
// empty last field means the scene takes no text.
const std::vector<SampleScene>& SampleScenes() {
    static const std::vector<SampleScene> scenes = {
        {"Demo2D", "Click to move the square; it is nudged every 5 s", BuildDemo2D, "rotation (degrees)",
         Demo2DRotationText},
        {"DemoTakeValue", "V sets the int to a random value", BuildDemoTakeValue, "", {}},
        {"TestLoading", "Progress 1 to 100, then done", BuildTestLoading, "", {}},
        {"TestEvent", "Game event 10 carries the running time", BuildTestEvent, "", {}},
        {"JoystickController", "Press and drag anywhere", BuildJoystickController, "", {}},
        {"InputModule", "Press, move and release in world units", BuildInputModule, "", {}},
        {"TestRemote", "The remote settings in use and the last fetch stage", BuildTestRemote, "", {}},
        {"TestViewModel", "Texts bound by name to a view model's properties", BuildTestViewModel, "", {}},
    };
    return scenes;
}

const SampleScene* FindSample(std::string_view name) {
    for (const SampleScene& s : SampleScenes())
        if (s.name == name) return &s;
    return nullptr;
}

// An unknown name returns before anything is closed, so the open sample stays. Opening the sample
// that is already open closes it and builds it afresh.
bool OpenSample(std::string_view name) {
    const SampleScene* scene = FindSample(name);
    if (!scene) return false;
    CloseSample();

    engine::GameObject* root = engine::GameObject::CreateUI("Sample-" + scene->name);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSampleSortingOrder;
    engine::Transform* t = root->transform();
    // An opaque floor that also takes every tap meant for the game behind.
    W::MakeStretched("background", t)->AddComponent<engine::Image>()->color =
        engine::Color::FromHex("#1B2030");
    // The scene builds inside this area only, while the title, the description and the back button
    // are added beside it. All of it hangs under the root, so destroying the root removes
    // everything.
    engine::GameObject* area = W::MakeStretched("area", t);
    scene->build(area->transform());
    W::MakeText(t, "title", locale::Untranslated(scene->name), 64, engine::Color::White(), {1000, 90},
                {0, -70}, engine::TextAnchor::MiddleCenter)
        ->transform()
        ->SetAnchors({0.5f, 1}, {0.5f, 1});
    W::MakeText(t, "about", locale::Untranslated(scene->about), 36, engine::Color::FromHex("#B8C0D8"),
                {1000, 60}, {0, -140})
        ->transform()
        ->SetAnchors({0.5f, 1}, {0.5f, 1});
    engine::Button* back = W::MakeButton(t, "sampleBackButton", locale::Untranslated("Back to game"),
                                         {460, 130}, {0, 120}, W::ButtonStyle::Secondary);
    back->transform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    back->onClick.Add([] { CloseSample(); });

    // Recorded only after the build, so while a scene's build function runs, OpenedSample() still
    // gives null.
    Opened().root = root;
    Opened().scene = scene;
    engine::Debug::Log("Sample " + scene->name + " opened");
    return true;
}

// Does nothing visible when no sample is open: there is no root to destroy and nothing is logged.
void CloseSample() {
    OpenState& s = Opened();
    if (engine::GameObject* root = s.root.Get()) {
        if (s.scene) engine::Debug::Log("Sample " + s.scene->name + " closed");
        engine::Destroy(root);
    }
    // Cleared at once, so the sample no longer counts as open even if its objects are still
    // waiting to be destroyed.
    s.root.Reset();
    s.scene = nullptr;
}

// Also tidies up: when the root is gone or about to go, the recorded scene is dropped, and this
// call and later ones give null.
const SampleScene* OpenedSample() {
    OpenState& s = Opened();
    // Gone with its scene, or destroyed by someone else.
    if (!s.root.Get() || s.root->isDestroyQueued()) s.scene = nullptr;
    return s.scene;
}

// Asks OpenedSample first, so a root already queued for destruction is not handed out.
engine::GameObject* OpenedSampleRoot() {
    return OpenedSample() ? Opened().root.Get() : nullptr;
}

// True means the text was handed to the scene, not that the scene could use it: "abc" sent to
// Demo2D logs a warning there and still gives true. With no sample open, or one that takes no
// text, the result is false.
bool SendSampleText(const std::string& text) {
    const SampleScene* scene = OpenedSample();
    if (!scene || !scene->onText) return false;
    scene->onText(OpenedSampleRoot(), text);
    return true;
}

}  // namespace twofold::tools
