/*
 * Runs a rating prompt in two steps, with its answers posted through an EventThread.
 * RequestReviewFlow hands out a numbered ReviewInfo, and LaunchReviewFlow checks that number and
 * the quota before it opens the sheet. The sheet is built once in Awake and stays hidden until
 * then; the caller's callback waits in pending_ until CloseSheet posts it. The time of the last
 * showing lives both in memory and in an optional state file, and the later of the two counts.
 */
#include "services/review/review_service.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/io/atomic_file.h"
#include "engine/io/save_writer.h"
#include "engine/log/log.h"

namespace twofold::services {

namespace {

using engine::Color;
using engine::Vector2;

engine::Ref<ReviewService>& CurrentRef() {
    static engine::Ref<ReviewService> current;
    return current;
}

// Wall-clock seconds, because the stored time must still be comparable after a restart.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr const char* kStar = "\xef\x80\x85";  // star

// The anchor also serves as the pivot, so `position` is the offset between the same point on
// parent and child. With {0.5, 0} and position {0, 0}, the middle of the panel's y = 0 edge sits
// on the middle of the sheet's.
engine::GameObject* Rect(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                         Vector2 anchor = {0.5f, 0.5f}) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->transform()->SetAnchors(anchor, anchor);
    go->transform()->SetPivot(anchor);
    go->transform()->SetSizeDelta(size);
    go->transform()->SetAnchoredPosition(position);
    return go;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, locale::Message text, float size,
                    Color color, Vector2 box, Vector2 position) {
    auto* t = Rect(name, parent, box, position)->AddComponent<engine::Text>();
    t->SetMessage(std::move(text));
    t->fontSize = size;
    t->color = color;
    t->bestFit = true;
    t->minFontSize = size * 0.5f;
    return t;
}

}  // namespace

// Each value is checked on its own, so a missing, mistyped or out-of-range entry keeps its default
// without affecting the others. Parsing is told not to throw: broken JSON yields a value that is
// not an object, and all defaults stay. The state file's path is not read from here.
ReviewSettings LoadReviewSettings(const std::string& path) {
    ReviewSettings s;
    const auto text = engine::ReadWholeFile(path, 64 * 1024);
    if (!text) return s;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return s;
    if (auto v = j.find("quotaSeconds"); v != j.end() && v->is_number() && v->get<double>() >= 0)
        s.quotaSeconds = v->get<double>();
    if (auto v = j.find("latency");
        v != j.end() && v->is_number() && v->get<double>() >= 0 && v->get<double>() < 60)
        s.latency = v->get<double>();
    if (auto v = j.find("requestFailure"); v != j.end() && v->is_boolean()) s.requestFailure = v->get<bool>();
    return s;
}

ReviewService* BuildReviewService(ReviewSettings settings) {
    engine::GameObject* go = engine::GameObject::CreateUI("ReviewSheet");
    go->AddComponent<engine::Canvas>()->sortingOrder = 1100;
    auto* service = go->AddComponent<ReviewService>();
    // Set after AddComponent, so Awake must not depend on the settings; it reads none of them.
    service->settings = std::move(settings);
    return service;
}

ReviewService* ReviewService::Current() {
    return CurrentRef().Get();
}

void ReviewService::Awake() {
    CurrentRef() = this;
    events_ = std::make_unique<EventThread>(engine::Scene::RequireActive().clock());
    BuildSheet();
}

void ReviewService::OnDestroy() {
    // The check covers a service destroyed before Awake created the event thread.
    if (events_) events_->Stop();
}

void ReviewService::BuildSheet() {
    engine::GameObject* sheet = engine::GameObject::CreateUI("reviewSheet", transform());
    sheet->transform()->Stretch();
    sheet->AddComponent<engine::Image>()->color = Color(0.02f, 0.02f, 0.07f, 0.55f);
    auto* panel = Rect("reviewPanel", sheet->transform(), {1080, 620}, {0, 0}, {0.5f, 0})
                      ->AddComponent<engine::Image>();
    panel->shape = engine::ImageShape::RoundedRectangle;
    panel->cornerRadius = 48;
    panel->color = Color(0.96f, 0.96f, 0.99f, 1);
    engine::Transform* p = panel->transform();
    Label(p, "reviewTitle", locale::Msg("Enjoying Twofold?"), 64, Color(0.1f, 0.1f, 0.2f, 1), {900, 90},
          {0, 200});
    Label(p, "reviewBody", locale::Msg("Tap a star to rate it on the store."), 40,
          Color(0.35f, 0.36f, 0.5f, 1), {900, 60}, {0, 120});
    for (int i = 0; i < 5; ++i) {
        // The centres lie at x = -340, -170, 0, 170 and 340, which leaves gaps of 20 between stars
        // 150 wide.
        engine::GameObject* star =
            Rect("star" + std::to_string(i + 1), p, {150, 150}, {(i - 2) * 170.0f, -10});
        auto* img = star->AddComponent<engine::Image>();
        img->shape = engine::ImageShape::Sprite;
        img->sprite = std::string(engine::kIconSprite) + kStar;
        img->color = Color(0.75f, 0.76f, 0.85f, 1);
        starImages_[i] = img;
        star->AddComponent<engine::Button>()->onClick.Add([this, i] { PickStars(i + 1); });
    }
    engine::GameObject* close = Rect("reviewCloseButton", p, {420, 120}, {0, -200});
    auto* face = close->AddComponent<engine::Image>();
    face->shape = engine::ImageShape::RoundedRectangle;
    face->cornerRadius = 40;
    face->color = Color(0.20f, 0.45f, 0.95f, 1);
    close->AddComponent<engine::Button>()->onClick.Add([this] { CloseSheet(); });
    Label(close->transform(), "label", locale::Msg("NOT NOW"), 44, Color(1, 1, 1, 1), {400, 100}, {});
    sheet_ = sheet;
    sheet->SetActive(false);
}

void ReviewService::ShowStars() {
    for (int i = 0; i < 5; ++i)
        if (engine::Image* img = starImages_[i].Get())
            img->color = i < stars_ ? Color(1.0f, 0.74f, 0.12f, 1) : Color(0.75f, 0.76f, 0.85f, 1);
    // This path must match the object names given in BuildSheet. After a rename the lookup finds
    // nothing and the button silently keeps its old text.
    if (engine::GameObject* s = sheet_.Get())
        if (engine::Transform* label = s->transform()->Find("reviewPanel/reviewCloseButton/label"))
            if (auto* t = label->gameObject()->GetComponent<engine::Text>())
                t->SetMessage(stars_ > 0 ? locale::Msg("SUBMIT") : locale::Msg("NOT NOW"));
}

bool ReviewService::sheetShown() const {
    const engine::GameObject* s = sheet_.Get();
    return s && s->activeSelf();
}

// Numbers start at 1, which keeps id 0 free to mark invalid information. A failed request delivers
// id 0 with its error, and LaunchReviewFlow refuses that id. Whether the request fails is decided
// now, not when the answer is delivered.
void ReviewService::RequestReviewFlow(std::function<void(ReviewInfo, std::string)> done) {
    const ReviewInfo info{nextInfo_++};
    const std::string error = settings.requestFailure ? "The review service is unavailable" : "";
    events_->Post(settings.latency, [done, info, error] {
        if (done) done(error.empty() ? info : ReviewInfo{}, error);
    });
}

void ReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void(std::string)> done) {
    if (info.id == 0) {
        events_->Post(0, [done] {
            if (done) done("Invalid review information");
        });
        return;
    }
    const int64_t now = Now();
    const int64_t last = LastShown();
    // A sheet already open also declines, which protects the callback waiting in pending_. A
    // stored time of 0 means never shown. With the default quota of 604800 seconds, a launch
    // 500000 seconds after the last sheet is declined and one after 700000 is not.
    if (sheetShown() || (last > 0 && static_cast<double>(now - last) < settings.quotaSeconds)) {
        // Declined: the flow ends without a sheet, and without telling the game why.
        events_->Post(0, [done] {
            if (done) done("");
        });
        return;
    }
    // The quota is spent when the sheet opens, whether or not the player then picks a star.
    StoreShown(now);
    stars_ = 0;
    ShowStars();
    pending_ = std::move(done);
    sheet_.Get()->SetActive(true);
}

void ReviewService::PickStars(int stars) {
    // Zero is accepted too: it clears the stars and turns the button back to "NOT NOW".
    stars_ = std::clamp(stars, 0, 5);
    ShowStars();
}

void ReviewService::CloseSheet() {
    // A second close returns here, so the callback is posted once per sheet.
    if (!sheetShown()) return;
    sheet_.Get()->SetActive(false);
    auto done = std::move(pending_);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    pending_ = nullptr;
    events_->Post(0, [done] {
        if (done) done("");
    });
}

int64_t ReviewService::LastShown() const {
    if (settings.stateFile.empty()) return lastShownMemory_;
    // What this run stored counts at once: its file may still be on the way to the disk.
    const auto text = engine::ReadWholeFile(settings.stateFile, 4096);
    if (!text) return lastShownMemory_;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    // The file supplies the time after a restart, when memory holds 0; memory wins while a newer
    // write is pending. With 100 in the file and 500 in memory the result is 500. Unusable file
    // content counts as 0.
    return std::max(lastShownMemory_,
                    j.is_object() && j.contains("lastShown") && j["lastShown"].is_number_integer()
                        ? j["lastShown"].get<int64_t>()
                        : int64_t{0});
}

void ReviewService::StoreShown(int64_t when) {
    lastShownMemory_ = when;
    if (settings.stateFile.empty()) return;
    // Saved with the game's saves: a slow disk holds no frame back.
    engine::SaveWriter::ReplaceFile({settings.stateFile, nlohmann::json{{"lastShown", when}}.dump()},
                                    "Review: the quota could not be stored");
}

}  // namespace twofold::services
