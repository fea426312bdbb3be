#pragma once
// The sample scenes of the developer tools. A sample opens over the game on a canvas of its own
// (above every screen, taking every tap) with a "Back to game" button that closes it; the game
// behind it is left as it was. One sample is open at a time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace twofold::tools {

struct SampleScene {
    std::string name;
    std::string about;  // one line shown under the title
    // Builds the sample's content under `area` (a rect that fills the sample's canvas).
    std::function<void(engine::Transform* area)> build;
    // A text field the tools show while the sample is open (empty label: none).
    std::string textFieldLabel;
    std::function<void(engine::GameObject* root, const std::string& text)> onText;
};

const std::vector<SampleScene>& SampleScenes();
const SampleScene* FindSample(std::string_view name);

// Opens a sample by name (closing one that is open); false for a name that is not a sample.
bool OpenSample(std::string_view name);
// Closes the open sample; the game is back as it was.
void CloseSample();
// The open sample, or null.
const SampleScene* OpenedSample();
engine::GameObject* OpenedSampleRoot();
// Hands text to the open sample's text field; false when it has none.
bool SendSampleText(const std::string& text);

// The sample builders (one file each).
void BuildDemo2D(engine::Transform* area);
void Demo2DRotationText(engine::GameObject* root, const std::string& text);
void BuildDemoTakeValue(engine::Transform* area);
void BuildTestLoading(engine::Transform* area);
void BuildTestEvent(engine::Transform* area);
void BuildJoystickController(engine::Transform* area);
void BuildInputModule(engine::Transform* area);
void BuildTestRemote(engine::Transform* area);
void BuildTestViewModel(engine::Transform* area);

}  // namespace twofold::tools
