/*
 * Builds the scene that screen tests run in and turns what the screens do into one ordered list of
 * strings. SetUp makes the canvas first, since screens and manager are created under it. A manager
 * test makes its screens, hands them to MakeManager, runs frames, and then compares the log and
 * the stack with expected lists. Screen events and Note callbacks go into the same log, so their
 * order relative to each other can be checked.
 */
#pragma once
// A headless scene with a canvas, the main-thread dispatcher, a pool manager and the screen
// manager, plus bare screens whose every event is written to a log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/services/main_thread_dispatcher.h"
#include "engine/canvas/canvas.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/scene_fixture.h"
#include "pool/pool_manager.h"
#include "ui/animation/ui_animation_base.h"
#include "ui/manager/ui_manager.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace ui_test {

using namespace Kelvor::UI;

class UITest : public engine_test::SceneTest {
  protected:
    engine::Canvas* canvas = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> warnings;
    uint64_t logToken = 0;

    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        // The listener captures this fixture, so TearDown must remove it by its token; otherwise
        // later log lines would be written into a destroyed vector.
        logToken = engine::Debug::AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Warning) warnings.push_back(line);
        });
        auto* root = engine::GameObject::CreateUI("Canvas");
        root->transform()->SetRootSize(engine::kReferenceCanvasSize);
        canvas = root->AddComponent<engine::Canvas>();
        engine::GameObject::Create("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
        engine::GameObject::Create("PoolManager")->AddComponent<Kelvor::Extensions::PoolManager>();
    }
    void TearDown() override {
        engine::Debug::RemoveListener(logToken);
        engine::Debug::SetConsoleEnabled(true);
    }

    // A manager with the given screens registered before it wakes.
    UIManager* MakeManager(const std::vector<UIObject*>& screens) {
        // The scope lasts until the function returns, so the canvas, the parent and the registered
        // screens are all in place before the manager wakes. Tests run a frame before they look at
        // the result.
        engine::Scene::ConstructionScope scope(scene);
        auto* parent = engine::GameObject::CreateUI("UIParent", canvas->transform());
        parent->transform()->Stretch();
        auto* m = engine::GameObject::Create("UIManager", canvas->transform())->AddComponent<UIManager>();
        m->canvas = canvas;
        m->UIParent = parent->transform();
        for (UIObject* s : screens) m->Register(s);
        return m;
    }

    // A screen with timer animations of the given lengths (0: none), logging its events.
    UIObject* MakeScreen(UIName name, UIType type, float showTime = 0.2f, float hideTime = 0.2f,
                         bool backable = true) {
        auto* go = engine::GameObject::CreateUI(std::string(UINameText(name)), canvas->transform());
        auto* s = go->AddComponent<UIObject>();
        s->name = name;
        s->type = type;
        s->backable = backable;
        AddTimer(go, UIState::Show, showTime);
        AddTimer(go, UIState::Hide, hideTime);
        // Comes after the name is set, because Watch copies the name's text at once and a later
        // change would not reach the log.
        Watch(s);
        return s;
    }
    static void AddTimer(engine::GameObject* go, UIState state, float seconds) {
        // Without a timer the screen has no animation for that state, and the change completes
        // within the call.
        if (seconds <= 0) return;
        auto* child = engine::GameObject::Create("timer", go->transform());
        auto* t = child->AddComponent<UIAnimationBase>();
        t->_duration = seconds;
        t->_applyState = state;
    }
    void Watch(UIObject* s) {
        const std::string n(UINameText(s->name));
        s->OnShow.Add([this, n] { log.push_back("show " + n); });
        s->OnShowCompleted.Add([this, n] { log.push_back("shown " + n); });
        s->OnHide.Add([this, n] { log.push_back("hide " + n); });
        s->OnHideCompleted.Add([this, n] { log.push_back("hidden " + n); });
    }
    Action Note(std::string what) {
        // Holds the text by value, so the action can run many frames after Note has returned.
        return [this, what] { log.push_back(what); };
    }
    std::vector<std::string> Stack(UIManager* m) {
        std::vector<std::string> out;
        // Lists the stack from the bottom up, so the newest screen comes last, as in Main,
        // Setting, Shop.
        for (UIObject* o : m->StackScreens()) out.emplace_back(UINameText(o->name));
        return out;
    }
    // Runs the frames until the screens have settled.
    void Settle(double seconds = 2.0) { RunFor(seconds); }
};

using Log = std::vector<std::string>;

}  // namespace ui_test
