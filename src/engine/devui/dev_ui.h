#pragma once
// An immediate-mode surface for developer panels. A panel describes itself through DevUi each
// frame it is shown; the platform draws it (Dear ImGui over the game in a window), so panel code
// never sees the toolkit and builds headless.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DevUi {
  public:
    virtual ~DevUi() = default;
    // A collapsible section; draw its contents only while this returns true.
    virtual bool Section(std::string_view title, bool openAtFirst) = 0;
    virtual bool Button(std::string_view label) = 0;
    // Buttons side by side, wrapping at the panel's edge; the index of the one clicked, or -1.
    virtual int ButtonRow(const std::vector<std::string>& labels) = 0;
    virtual void Text(std::string_view text) = 0;
    // A one-line field editing `value`; true when Enter was pressed in it.
    virtual bool InputText(std::string_view label, std::string& value) = 0;
    // A scrolling block of lines that stays at the end while new lines arrive.
    virtual void LogView(std::string_view id, const std::vector<std::string>& lines, float height) = 0;
};

class DevPanel {
  public:
    virtual ~DevPanel() = default;
    // Each time the panel comes on screen.
    virtual void OnShown() {}
    virtual void Draw(DevUi& ui) = 0;
};

}  // namespace engine
