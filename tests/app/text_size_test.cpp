// The text size in the settings popup: a press draws every text on the open screen at the new size
// at once, the choice is stored and read again at the next start, and a stored value that is no
// text size is read as 100 %.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/log/log.h"
#include "support/headless_game.h"
#include "support/layout_check.h"
#include "ui/widgets/text_size_setting.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

class TextSizeTest : public test_support::HeadlessGameTest {
  protected:
    // How tall the letters of the popup's title and of the switch labels are drawn.
    std::vector<float> Heights(const std::vector<std::string>& names) {
        std::vector<float> out;
        engine::GameObject* popup = host->scene().FindByName("UIPopup-Setting", true);
        EXPECT_NE(popup, nullptr);
        if (!popup) return out;
        for (const std::string& name : names)
            for (const auto& t : test_support::DrawnTexts(host->scene(), {popup}))
                if (t.go->name() == name || (t.go->parent() && t.go->parent()->name() == name)) {
                    out.push_back(t.box.height);
                    break;
                }
        return out;
    }
};

TEST_F(TextSizeTest, APressResizesTheOpenScreenAndIsKeptBetweenStarts) {
    const std::vector<std::string> texts = {"title", "btn_soundRow", "btn_musicRow"};
    Launch();
    Play("until screen Main 8\nwait 0.3\npress settingButton\nwait 0.5");
    const std::vector<float> before = Heights(texts);
    ASSERT_EQ(before.size(), texts.size());

    Play("press textSize150\nwait 0.1");
    EXPECT_EQ(TextSizeSetting::percent(), 150);
    EXPECT_FLOAT_EQ(engine::TextSizeScale(), 1.5f);
    EXPECT_EQ(Dump()["prefs"][TextSizeSetting::key], 150);
    const std::vector<float> after = Heights(texts);
    ASSERT_EQ(after.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_GT(after[i], before[i] * 1.3f) << texts[i] << " is not drawn larger at once";
    const std::vector<std::string> faults =
        test_support::LayoutFaults(host->scene(), {host->scene().FindByName("UIPopup-Setting", true)});
    EXPECT_TRUE(faults.empty()) << faults.front();

    // Closed and opened again as a player would: the stored size is there from the first frame.
    Stop();
    TextSizeSetting::ResetForTests();
    Launch();
    Play("until screen Main 8\nwait 0.3\npress settingButton\nwait 0.5");
    EXPECT_EQ(TextSizeSetting::percent(), 150);
    const std::vector<float> again = Heights(texts);
    ASSERT_EQ(again.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_FLOAT_EQ(again[i], after[i]) << texts[i];

    Play("press textSize100\nwait 0.1");
    EXPECT_EQ(Heights(texts), before) << "back to the authored sizes";
    EXPECT_EQ(Dump()["prefs"][TextSizeSetting::key], 100);
}

TEST_F(TextSizeTest, OnlyTheThreeSizesAreTakenStoredOrSet) {
    struct Case {
        int stored, read;
    } cases[] = {{125, 125}, {150, 150}, {100, 100}, {130, 100}, {0, 100}, {-150, 100}, {1500, 100}};
    for (const Case& c : cases) {
        TextSizeSetting::ResetForTests();
        engine::PlayerPrefs::SetInt(TextSizeSetting::key, c.stored);
        TextSizeSetting::Load();
        EXPECT_EQ(TextSizeSetting::percent(), c.read) << "stored " << c.stored;
        EXPECT_FLOAT_EQ(engine::TextSizeScale(), static_cast<float>(c.read) / 100) << "stored " << c.stored;
    }
    TextSizeSetting::ResetForTests();
    int told = 0;
    TextSizeSetting::OnChanged.Add([&](int) { ++told; });
    EXPECT_FALSE(TextSizeSetting::Set(110));
    EXPECT_EQ(TextSizeSetting::percent(), 100);
    EXPECT_TRUE(TextSizeSetting::Set(125));
    EXPECT_TRUE(TextSizeSetting::Set(125));
    EXPECT_EQ(told, 1) << "told once per change";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TextSizeSetting::key), 125);
    TextSizeSetting::ResetForTests();
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace
