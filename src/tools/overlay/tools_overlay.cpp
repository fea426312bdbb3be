/*
 * Draws the developer panel and acts on its clicks in the same pass. Each section asks its source
 * for buttons, draws their labels as a row and uses the returned index to run the matching
 * handler. The console and the screen and state lists are prepared by OnShown; the ad buttons are
 * fetched on every draw.
 */
#include "tools/overlay/tools_overlay.h"

#include <string>
#include <vector>

#include "flow/game/game_manager.h"
#include "flow/game/game_state.h"
#include "tools/samples/sample_scenes.h"

namespace twofold::tools {

void ToolsOverlay::OnShown() {
    // Created once and kept, so showing the panel again doesn't lose the collected lines.
    if (!console_) console_ = std::make_unique<Console>();
    screens_.RefreshButtons();
    states_.RefreshButtons();
}

void ToolsOverlay::Draw(engine::DevUi& ui) {
    // Covers a draw that comes before OnShown; console_ is used below without a check.
    if (!console_) OnShown();

    if (ui.Section("Ads", true)) {
        const AdminButtons& buttons = ads_.Buttons();
        const int clicked = ui.ButtonRow(LabelsOf(buttons));
        // A negative index means no click. Otherwise it fits buttons directly, because LabelsOf
        // keeps the order.
        if (clicked >= 0) buttons[static_cast<size_t>(clicked)].onClick();
    }
    if (ui.Section("Screens", false)) {
        const AdminButtons& buttons = screens_.UIButtons();
        const int clicked = ui.ButtonRow(LabelsOf(buttons));
        if (clicked >= 0) {
            CloseSample();  // a sample would hide the screen
            buttons[static_cast<size_t>(clicked)].onClick();
        }
        // Comes after the click is handled, since it rebuilds the list that buttons refers to.
        if (ui.Button("Refresh screens")) screens_.RefreshButtons();
    }
    if (ui.Section("Game states", false)) {
        ui.Text("State: " + std::string(GameStateName(GameManager::State())));
        const AdminButtons& buttons = states_.UIButtons();
        const int clicked = ui.ButtonRow(LabelsOf(buttons));
        if (clicked >= 0) {
            CloseSample();
            buttons[static_cast<size_t>(clicked)].onClick();
        }
    }
    if (ui.Section("Samples", true)) {
        std::vector<std::string> names;
        for (const SampleScene& s : SampleScenes()) names.push_back(s.name);
        const int clicked = ui.ButtonRow(names);
        if (clicked >= 0) OpenSample(names[static_cast<size_t>(clicked)]);
        // Asked after the row is handled, so a sample opened by this click can show its controls
        // at once.
        if (const SampleScene* open = OpenedSample()) {
            ui.Text("Open: " + open->name);
            if (!open->textFieldLabel.empty() && ui.InputText(open->textFieldLabel, sample_text_))
                SendSampleText(sample_text_);
            if (ui.Button("Back to game")) CloseSample();
        }
    }
    if (ui.Section("Console", true)) {
        ui.LogView("console", console_->Lines(), 220);
        // The lines are already drawn by now, so the view empties on the next draw.
        if (ui.Button("Clear console")) console_->Clear();
    }
}

}  // namespace twofold::tools
