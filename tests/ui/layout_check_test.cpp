// The layout checker on small screens that each show one fault (or none), measured by the
// renderer's own text placement; and how the player's text size grows texts, as the checker sees it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/core/game_object.h"
#include "locale/message.h"
#include "support/layout_check.h"
#include "ui/widgets/ui_widgets.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using engine::Vector2;

// Each test starts with a canvas of the reference size holding one 800 x 900 panel. A test adds
// texts and widgets with Label and the widget builders, then calls Faults, which runs a frame and
// returns one line of text for each fault found.
class LayoutCheckTest : public engine_test::SceneTest {
  public:  // the cases' builders take the fixture
    engine::GameObject* root = nullptr;
    engine::Transform* panel = nullptr;
    void SetUp() override {
        root = engine::GameObject::CreateUI("Canvas");
        root->transform()->SetRootSize(engine::kReferenceCanvasSize);
        root->AddComponent<engine::Canvas>();
        panel = Kelvor::UI::Widgets::MakePanel(root->transform(), "panel", {800, 900})->transform();
    }
    void TearDown() override {
        // The text size scale outlives the scene. Resetting it here, and not at the end of a test,
        // also covers a test that an ASSERT ended early.
        engine::SetTextSizeScale(1);
        scene.DestroyAll();
    }
    // Places a size 48 text with its centre at "at", under the panel unless a parent is given. The
    // text is returned so that a case can change its fitting before Faults measures it.
    engine::Text* Label(const std::string& name, const std::string& text, Vector2 size, Vector2 at,
                        engine::Transform* parent = nullptr) {
        return Kelvor::UI::Widgets::MakeText(parent ? parent : panel, name, locale::Untranslated(text), 48,
                                             engine::Color::White(), size, at);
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
             // Heights are counted from the panel's centre: the title covers 300 to 400, the box
             // 40 to 160 and the button -375 to -225, so none of them meet.
             t.Label("title", "SETTINGS", {600, 100}, {0, 350});
             Kelvor::UI::Widgets::MakeButton(t.panel, "playButton", locale::Untranslated("PLAY"), {400, 150},
                                             {0, -300});
             engine::GameObject* box = Kelvor::UI::Widgets::MakeRect("box", t.panel, {500, 120}, {0, 100});
             Kelvor::UI::Widgets::AddRounded(box, engine::Color(0, 0, 0.3f, 1), 20);
             // As a child of the box this text may lie on it. Its 460 x 100 leaves 20 free at each
             // side and 10 above and below.
             t.Label("value", "1,250", {460, 100}, {}, box->transform());
         },
         nullptr},
        {"two texts on one spot",
         [](LayoutCheckTest& t) {
             // The boxes cover -50 to 50 and -10 to 90 in height, so they share 60.
             t.Label("score", "SCORE 1,250", {500, 100}, {0, 0});
             t.Label("best", "BEST 9,999", {500, 100}, {0, 40});
         },
         "overlaps text \"BEST 9,999\""},
        {"a text over a button it is not part of",
         [](LayoutCheckTest& t) {
             Kelvor::UI::Widgets::MakeButton(t.panel, "homeButton", locale::Untranslated("HOME"), {300, 150},
                                             {0, -300});
             // The hint's box reaches down to -255 and the button's top edge is at -225, so they
             // share 30.
             t.Label("hint", "Tap to go home", {500, 100}, {0, -205});
         },
         "overlaps button homeButton"},
        {"a box wider than its panel with its letters inside",
         [](LayoutCheckTest& t) {
             // The box stands out of the 800 wide panel by 100 on each side, yet no fault is
             // expected: the letters count, not the empty part of the box.
             t.Label("wide", "A LINE", {1000, 100}, {0, 0})->bestFit = false;
         },
         nullptr},
        {"a text with letters out of its panel",
         [](LayoutCheckTest& t) {
             engine::Text* wide = t.Label("wide", "A RATHER LONGER LINE OF TEXT", {1060, 100}, {0, 0});
             // This equals the size Label asks for, so best fit has nothing smaller to go to and
             // the line keeps its full width.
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
             // Without best fit the letters stay at size 48, which is already more than the box's
             // height of 40.
             t.Label("big", "ENORMOUS", {120, 40}, {0, 0})->bestFit = false;
         },
         "runs out of its box"},
        {"a text out of the box drawn behind it",
         [](LayoutCheckTest& t) {
             engine::GameObject* box = Kelvor::UI::Widgets::MakeRect("badge", t.panel, {200, 80}, {0, 100});
             Kelvor::UI::Widgets::AddRounded(box, engine::Color(0.6f, 0.1f, 0.1f, 1), 20);
             // The text box is twice as wide as the badge but well within the 800 wide panel, so
             // the badge is the only thing it can leave.
             t.Label("count", "12 NEW", {400, 100}, {0, 0}, box->transform());
         },
         "leaves the box behind it (badge)"},
        {"a text off the screen",
         [](LayoutCheckTest& t) {
             // The parent is the root and not the panel; otherwise the text would leave the panel
             // too, and the case allows one fault only.
             engine::Text* off = t.Label("off", "AWAY", {300, 100}, {0, 0}, t.root->transform());
             off->transform()->SetAnchoredPosition({0, 1000});
         },
         "leaves the screen"},
        {"an overlap hidden by an inactive object and a faded group",
         [](LayoutCheckTest& t) {
             // Three texts share one spot, but only this one is visible. "ghost" is itself active
             // and opaque, so the checker has to take the alpha of the group above it into
             // account.
             t.Label("score", "SCORE", {500, 100}, {0, 0});
             t.Label("gone", "GONE", {500, 100}, {0, 0})->gameObject()->SetActive(false);
             engine::GameObject* faded = Kelvor::UI::Widgets::MakeRect("faded", t.panel, {500, 100});
             faded->AddComponent<engine::CanvasGroup>()->alpha = 0;
             t.Label("ghost", "GHOST", {500, 100}, {0, 0}, faded->transform());
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counting down keeps the indexes still to be visited valid, even if a child leaves the
        // list at once.
        for (int i = panel->childCount() - 1; i >= 0; --i) engine::Destroy(panel->GetChild(i)->gameObject());
        // The panel is kept for all cases. Whatever else hangs under the root, such as the "off"
        // text, has to go or it would show up in the next case.
        for (int i = root->transform()->childCount() - 1; i >= 0; --i)
            if (root->transform()->GetChild(i) != panel)
                engine::Destroy(root->transform()->GetChild(i)->gameObject());
        // Lets the destroyed objects go before the next case builds its own.
        Step();
        c.build(*this);
        const std::vector<std::string> faults = Faults();
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << Lines(faults);
            continue;
        }
        // Exactly one fault: a second one means that the case shows more than it claims or that
        // the checker reports too much. The ASSERT also guards faults[0] below, and a failure ends
        // the remaining cases.
        ASSERT_EQ(faults.size(), 1u) << Lines(faults);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

// At a larger text size a text's box grows in height only into free room: fully when nothing is
// beside it, up to a picture beside it, by half the gap to a text beside it (which grows too), within
// its parent; its letters are drawn larger, and a long line shrinks back to its width, never cut.
TEST_F(LayoutCheckTest, ALargerTextSizeGrowsTextsIntoFreeRoomOnly) {
    engine::Text* alone = Label("alone", "DAILY QUESTS", {560, 64}, {0, 300});
    engine::Text* upper = Label("upper", "SCORE", {560, 64}, {0, 40});
    engine::Text* lower = Label("lower", "12,480", {560, 64}, {0, -28});  // 4 below the upper one
    engine::Button* button = Kelvor::UI::Widgets::MakeButton(
        panel, "playButton", locale::Untranslated("PLAY"), {400, 150}, {0, -300});
    engine::GameObject* bar = Kelvor::UI::Widgets::MakeRect("bar", panel, {560, 40}, {0, 180});
    Kelvor::UI::Widgets::AddRounded(bar, engine::Color(0, 0, 0.3f, 1), 20);
    engine::Text* over =
        Label("over", "BAR ABOVE", {560, 64}, {0, 120});  // 8 below the bar, 16 above "upper"
    engine::Text* sign = Label("sign", "+", {64, 64}, {300, 300});
    sign->followsTextSize = false;
    // The screen has to be without faults at the normal size, so that any fault found later comes
    // from the growth. The call also runs the frame that lays out the new objects before they are
    // measured.
    ASSERT_TRUE(Faults().empty()) << Lines(Faults());
    // Finds a text's piece by its game object. A text that is not drawn fails the test and yields
    // an empty piece, so the loops below can carry on.
    auto drawn = [&](const engine::Text* t) {
        for (const test_support::LayoutPiece& p : test_support::DrawnTexts(scene, {root}))
            if (p.go == t->gameObject()) return p;
        ADD_FAILURE() << t->gameObject()->name() << " is not drawn";
        return test_support::LayoutPiece{};
    };
    const engine::Text* label =
        button->transform()->Find("label")->gameObject()->GetComponent<engine::Text>();
    // The order has to match that of "grown" below, which is read by the same index.
    const std::vector<const engine::Text*> texts = {alone, upper, lower, over, label, sign};
    std::vector<test_support::LayoutPiece> before;
    for (const engine::Text* t : texts) before.push_back(drawn(t));

    engine::SetTextSizeScale(1.5f);
    // How much each box grows: half of 64 both ways; half of the 4 between the two texts both ways;
    // the 8 up to the bar and as much down; up to the button's edges; not at all.
    const float grown[] = {32, 4, 4, 16, 20, 0};
    // No frame is run between the new scale and these reads. "over" shows the limits at work: it
    // covers 88 to 152 and grows by 8 each way to 80 and 160, where the bar begins, while "upper"
    // rises only from 72 to 74.
    for (size_t i = 0; i < texts.size(); ++i) {
        const test_support::LayoutPiece after = drawn(texts[i]);
        SCOPED_TRACE(after.label);
        // "own" is the text's layout box, which grows into free room; "box" is the extent of the
        // drawn letters, compared below.
        EXPECT_NEAR(after.own.height, before[i].own.height + grown[i], 0.5f);
        if (texts[i] == sign)
            EXPECT_FLOAT_EQ(after.box.height, before[i].box.height) << "a sign keeps its size";
        else
            EXPECT_GT(after.box.height, before[i].box.height * 1.1f) << "the letters are drawn larger";
    }
    EXPECT_TRUE(Faults().empty()) << Lines(Faults());

    // The scale is still 1.5 here, so the line has to shrink to the 560 width in order to raise no
    // fault.
    alone->text = "A NAME MUCH TOO LONG FOR A LINE";
    EXPECT_TRUE(Faults().empty()) << Lines(Faults());
}

}  // namespace
