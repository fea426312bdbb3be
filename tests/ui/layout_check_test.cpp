// The layout checker on small screens that each show one fault (or none), measured by the
// renderer's own text placement; and the player's text size as the checker sees it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/core/game_object.h"
#include "support/layout_check.h"
#include "ui/widgets/ui_widgets.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)
namespace Widgets = twofold::Kelvor::UI::Widgets;

namespace {

using engine::Vector2;

class LayoutCheckTest : public engine_test::SceneTest {
  public:  // the cases' builders take the fixture
    engine::GameObject* root = nullptr;
    engine::Transform* panel = nullptr;
    void SetUp() override {
        root = engine::GameObject::CreateUI("Canvas");
        root->transform()->SetRootSize(engine::kReferenceCanvasSize);
        root->AddComponent<engine::Canvas>();
        panel = Widgets::MakePanel(root->transform(), "panel", {800, 900})->transform();
    }
    void TearDown() override {
        engine::SetTextSizeScale(1);
        scene.DestroyAll();
    }
    engine::Text* Label(const std::string& name, const std::string& text, Vector2 size, Vector2 at,
                        engine::Transform* parent = nullptr) {
        return Widgets::MakeText(parent ? parent : panel, name, text, 48, engine::Color::White(), size, at);
    }
    std::vector<std::string> Faults() {
        Step();
        return test_support::LayoutFaults(scene, {root});
    }
    static std::string Lines(const std::vector<std::string>& faults) {
        std::string out;
        for (const std::string& f : faults) out += "\n  " + f;
        return out;
    }
};

TEST_F(LayoutCheckTest, EachFaultIsFoundAndACleanScreenHasNone) {
    struct Case {
        const char* what;
        std::function<void(LayoutCheckTest&)> build;
        const char* fault;  // a part of the one fault expected; null for a clean screen
    };
    const Case cases[] = {
        {"a title, a button with its own label, a text on a box drawn for it",
         [](LayoutCheckTest& t) {
             t.Label("title", "SETTINGS", {600, 100}, {0, 350});
             Widgets::MakeButton(t.panel, "playButton", "PLAY", {400, 150}, {0, -300});
             engine::GameObject* box = Widgets::MakeRect("box", t.panel, {500, 120}, {0, 100});
             Widgets::AddRounded(box, engine::Color(0, 0, 0.3f, 1), 20);
             t.Label("value", "1,250", {460, 100}, {}, box->transform());
         },
         nullptr},
        {"two texts on one spot",
         [](LayoutCheckTest& t) {
             t.Label("score", "SCORE 1,250", {500, 100}, {0, 0});
             t.Label("best", "BEST 9,999", {500, 100}, {0, 40});
         },
         "overlaps text \"BEST 9,999\""},
        {"a text over a button it is not part of",
         [](LayoutCheckTest& t) {
             Widgets::MakeButton(t.panel, "homeButton", "HOME", {300, 150}, {0, -300});
             t.Label("hint", "Tap to go home", {500, 100}, {0, -205});
         },
         "overlaps button homeButton"},
        {"a box wider than its panel with its letters inside",
         [](LayoutCheckTest& t) {
             t.Label("wide", "A LINE", {1000, 100}, {0, 0})->bestFit = false;
         },
         nullptr},
        {"a text with letters out of its panel",
         [](LayoutCheckTest& t) {
             engine::Text* wide = t.Label("wide", "A RATHER LONGER LINE OF TEXT", {1060, 100}, {0, 0});
             wide->minFontSize = 48;
         },
         "leaves its panel"},
        {"a text too long for its box even at its smallest size",
         [](LayoutCheckTest& t) {
             t.Label("long", "THE TEXT THAT NEVER FITS", {200, 100}, {0, 0});
         },
         "does not fit its box even at its smallest size"},
        {"a text drawn at its size, larger than its box",
         [](LayoutCheckTest& t) {
             t.Label("big", "ENORMOUS", {120, 40}, {0, 0})->bestFit = false;
         },
         "runs out of its box"},
        {"a text out of the box drawn behind it",
         [](LayoutCheckTest& t) {
             engine::GameObject* box = Widgets::MakeRect("badge", t.panel, {200, 80}, {0, 100});
             Widgets::AddRounded(box, engine::Color(0.6f, 0.1f, 0.1f, 1), 20);
             t.Label("count", "12 NEW", {400, 100}, {0, 0}, box->transform());
         },
         "leaves the box behind it (badge)"},
        {"a text off the screen",
         [](LayoutCheckTest& t) {
             engine::Text* off = t.Label("off", "AWAY", {300, 100}, {0, 0}, t.root->transform());
             off->transform()->SetAnchoredPosition({0, 1000});
         },
         "leaves the screen"},
        {"an overlap hidden by an inactive object and a faded group",
         [](LayoutCheckTest& t) {
             t.Label("score", "SCORE", {500, 100}, {0, 0});
             t.Label("gone", "GONE", {500, 100}, {0, 0})->gameObject()->SetActive(false);
             engine::GameObject* faded = Widgets::MakeRect("faded", t.panel, {500, 100});
             faded->AddComponent<engine::CanvasGroup>()->alpha = 0;
             t.Label("ghost", "GHOST", {500, 100}, {0, 0}, faded->transform());
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = panel->childCount() - 1; i >= 0; --i) engine::Destroy(panel->GetChild(i)->gameObject());
        for (int i = root->transform()->childCount() - 1; i >= 0; --i)
            if (root->transform()->GetChild(i) != panel)
                engine::Destroy(root->transform()->GetChild(i)->gameObject());
        Step();
        c.build(*this);
        const std::vector<std::string> faults = Faults();
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << Lines(faults);
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << Lines(faults);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

// A text fitted into its box is never cut at a larger text size, however long: its box grows in
// height and it shrinks back to the width (down to its authored smallest size at most). Growing
// can make neighbours meet, which the checker finds.
TEST_F(LayoutCheckTest, ALargerTextSizeShrinksToFitAndShowsNeighboursThatMeet) {
    engine::Text* name = Label("name", "DAILY QUESTS", {560, 64}, {0, 40});
    engine::Text* count = Label("count", "3 of 5 done", {560, 64}, {0, -28});
    ASSERT_TRUE(Faults().empty()) << Lines(Faults());
    const float heightAtOne = test_support::DrawnTexts(scene, {root})[0].box.height;

    engine::SetTextSizeScale(1.5f);
    const std::vector<test_support::LayoutPiece> drawn = test_support::DrawnTexts(scene, {root});
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_GT(drawn[0].box.height, heightAtOne * 1.3f) << "the text is drawn larger";
    EXPECT_NEAR(drawn[0].own.height, 96, 0.5f) << "its box grew in height";
    const std::vector<std::string> faults = Faults();
    ASSERT_EQ(faults.size(), 1u) << Lines(faults);
    EXPECT_NE(faults[0].find("overlaps text \"3 of 5 done\""), std::string::npos) << faults[0];

    count->transform()->SetAnchoredPosition({0, -60});
    name->text = "A NAME MUCH TOO LONG FOR A LINE";
    EXPECT_TRUE(Faults().empty()) << Lines(Faults());
}

}  // namespace
