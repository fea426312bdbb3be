#pragma once
// The first scene's starter: on its first frame it runs the start-up data step behind the loading
// screen and, on success, starts the music, sends the player summary and opens the main menu.
#include <string>

#include "base/results/process_result.h"
#include "engine/core/component.h"

namespace twofold {

class Launcher : public engine::Component {
  public:
    std::string additiveSceneName;
    bool editMode = true;
    int delayComplete = 1000;  // ms the loading screen holds after the data step

    void Awake() override;
    void Start() override;
    // The player summary goes to analytics whenever the application is sent to the background.
    void OnApplicationPause(bool paused) override;

  private:
    void OnLoaded(const ProcessResult& result);
    static void LogUser();
};

}  // namespace twofold
