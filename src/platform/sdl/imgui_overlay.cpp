/*
 * Passes SDL events to Dear ImGui and turns a DevPanel's calls into ImGui widgets drawn on an SDL
 * renderer. Between frames HandleEvent feeds input in and queues some key releases; Frame then
 * replays due releases, starts the ImGui frame, lets the panel draw through a temporary ImGuiDevUi
 * and renders the result. Redraw repeats that draw data without running the panel. Everything goes
 * through ImGui's current context, which the constructor creates and the destructor destroys, so
 * widget calls make sense only inside Frame.
 */
#include "platform/sdl/imgui_overlay.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include <algorithm>
#include <string>

namespace platform {
namespace {

constexpr SDL_Keycode kToggleKey = SDLK_F1;

// DevUi on Dear ImGui. ImGui takes NUL-terminated strings; labels are short, so a copy is fine.
class ImGuiDevUi final : public engine::DevUi {
  public:
    bool Section(std::string_view title, bool openAtFirst) override {
        return ImGui::CollapsingHeader(std::string(title).c_str(),
                                       openAtFirst ? ImGuiTreeNodeFlags_DefaultOpen : 0);
    }
    bool Button(std::string_view label) override { return ImGui::Button(std::string(label).c_str()); }
    // Returns the index of the button clicked in this frame, or -1. Buttons flow like words,
    // starting a new row when the next one would cross the content edge.
    int ButtonRow(const std::vector<std::string>& labels) override {
        const ImGuiStyle& style = ImGui::GetStyle();
        const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
        int clicked = -1;
        for (size_t i = 0; i < labels.size(); ++i) {
            if (i > 0) {
                const float width = ImGui::CalcTextSize(labels[i].c_str()).x + style.FramePadding.x * 2;
                // Measured from the previous button, so it must run before the next is submitted.
                // With the edge at 352, a previous button ending at 250 and spacing of 8, a 90
                // pixel button ends at 348 and stays on the row; one of 95 would reach 353 and
                // wraps.
                if (ImGui::GetItemRectMax().x + style.ItemSpacing.x + width <= right) ImGui::SameLine();
            }
            // The index keeps buttons with equal labels apart, since ImGui derives a widget's
            // identity from its label.
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Button(labels[i].c_str())) clicked = static_cast<int>(i);
            ImGui::PopID();
        }
        return clicked;
    }
    void Text(std::string_view text) override {
        ImGui::PushTextWrapPos(0);
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
        ImGui::PopTextWrapPos();
    }
    // The text is written back on every call, so `value` follows unfinished typing; only Enter
    // makes the result true.
    bool InputText(std::string_view label, std::string& value) override {
        char buffer[256] = {};
        // copy adds no terminator; the zeroed buffer and the byte left free supply it, so at most
        // 255 bytes are kept.
        value.copy(buffer, sizeof buffer - 1);
        const std::string text(label);
        // Leave room for the label on the right.
        ImGui::SetNextItemWidth(std::max(60.0f, ImGui::GetContentRegionAvail().x -
                                                    ImGui::CalcTextSize(text.c_str()).x -
                                                    ImGui::GetStyle().ItemInnerSpacing.x));
        const bool entered =
            ImGui::InputText(text.c_str(), buffer, sizeof buffer, ImGuiInputTextFlags_EnterReturnsTrue);
        value = buffer;
        return entered;
    }
    void LogView(std::string_view id, const std::vector<std::string>& lines, float height) override {
        ImGui::BeginChild(std::string(id).c_str(), ImVec2(0, height), true,
                          ImGuiWindowFlags_HorizontalScrollbar);
        // Read before the lines are added, so the view follows new lines only if it was already at
        // the bottom; someone who scrolled up keeps their place.
        const bool atEnd = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(lines.size()));
        while (clipper.Step())
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i)
                ImGui::TextUnformatted(lines[static_cast<size_t>(i)].c_str());
        if (atEnd) ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
    }
};

bool IsPointerEvent(Uint32 type) {
    return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
           type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERUP ||
           type == SDL_FINGERMOTION;
}

bool IsKeyboardEvent(Uint32 type) {
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT || type == SDL_TEXTEDITING;
}

}  // namespace

ImGuiOverlay::ImGuiOverlay(SDL_Window* window, SDL_Renderer* renderer, engine::DevPanel* panel)
    : panel_(panel) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini in the player's working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.94f;
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
}

// The backends go before the context that they are attached to, and the renderer must still exist
// because its backend frees textures here.
ImGuiOverlay::~ImGuiOverlay() {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiOverlay::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Draw data from before the switch must not reappear through Redraw; the next Frame sets this
    // again.
    has_frame_ = false;
    // No key stays held in ImGui while it is away.
    for (const SDL_Event& release : releases_next_frame_) ImGui_ImplSDL2_ProcessEvent(&release);
    for (const SDL_Event& release : releases_this_frame_) ImGui_ImplSDL2_ProcessEvent(&release);
    releases_next_frame_.clear();
    releases_this_frame_.clear();
    down_since_frame_.clear();
    if (visible_ && panel_) panel_->OnShown();
}

bool ImGuiOverlay::HandleEvent(const SDL_Event& e) {
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == kToggleKey) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) SetVisible(!visible_);
        return true;
    }
    // Tracked even while hidden, so the first frame after opening already knows where the pointer
    // is.
    TrackPointer(e);
    if (!visible_) return false;
    const ImGuiIO& io = ImGui::GetIO();
    if (e.type == SDL_KEYDOWN) down_since_frame_.push_back(e.key.keysym.sym);
    // The press already reached ImGui, but no frame has seen it yet. Passing the release on now
    // would cancel it, so it is queued instead.
    if (e.type == SDL_KEYUP && std::find(down_since_frame_.begin(), down_since_frame_.end(),
                                         e.key.keysym.sym) != down_since_frame_.end()) {
        releases_this_frame_.push_back(e);
        return io.WantCaptureKeyboard;
    }
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (IsPointerEvent(e.type)) return io.WantCaptureMouse;
    if (IsKeyboardEvent(e.type)) return io.WantCaptureKeyboard;
    return false;
}

void ImGuiOverlay::Frame() {
    if (!visible_) return;
    for (const SDL_Event& release : releases_next_frame_) ImGui_ImplSDL2_ProcessEvent(&release);
    // A tap before frame 1 is seen as held in frame 1; its release moves to this queue there and
    // is replayed at the start of frame 2. Replaying must come before this move, or the release
    // would arrive in the same frame as its press.
    releases_next_frame_ = std::move(releases_this_frame_);
    releases_this_frame_.clear();
    down_since_frame_.clear();
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Placed after the SDL backend's NewFrame, which may set the position itself, and before
    // ImGui::NewFrame, which reads it.
    if (has_pointer_) io.MousePos = ImVec2(pointer_x_, pointer_y_);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    // Leaves 8 pixels on each side of a small output: at 300 pixels wide the panel gets 284
    // instead of 360.
    ImGui::SetNextWindowSize(
        ImVec2(std::min(360.0f, io.DisplaySize.x - 16), std::min(620.0f, io.DisplaySize.y - 16)),
        ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Twofold tools (F1)")) {
        ImGuiDevUi ui;
        if (panel_) panel_->Draw(ui);
    }
    // ImGui requires End even when Begin returns false for a collapsed window.
    ImGui::End();
    ImGui::Render();
    has_frame_ = true;
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiOverlay::TrackPointer(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            has_pointer_ = true;
            pointer_x_ = static_cast<float>(e.motion.x);
            pointer_y_ = static_cast<float>(e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            has_pointer_ = true;
            pointer_x_ = static_cast<float>(e.button.x);
            pointer_y_ = static_cast<float>(e.button.y);
            break;
        case SDL_WINDOWEVENT:
            // Once the pointer has left, Frame stops overriding the position and the backend's own
            // value stands.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) has_pointer_ = false;
            break;
        default:
            break;
    }
}

void ImGuiOverlay::Redraw() {
    if (visible_ && has_frame_) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace platform
