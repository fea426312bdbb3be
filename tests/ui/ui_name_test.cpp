// Screen identifiers: their integers are stored and compared and their texts name screens in
// scripts, so both are pinned here, independently of the list they are made from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <utility>

#include "ui/types/ui_name.h"
#include "ui/types/ui_types.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)
using Kelvor::UI::UIName;

namespace {

// One expected row. Value and text are written out as literals, so a renumbered identifier or a
// changed text disagrees with its row instead of changing along with it.
struct KnownName {
    UIName name;
    int32_t value;
    std::string_view text;
};

// Values run from 0 to 26 without a gap, giving 27 rows, so the row count is also the first
// integer past the last identifier. All sits at 17 among the others and does not mark the end.
constexpr KnownName kKnown[] = {
    {UIName::None, 0, "None"},
    {UIName::Loading, 1, "Loading"},
    {UIName::Main, 2, "Main"},
    {UIName::SelectLevel, 3, "SelectLevel"},
    {UIName::Gameplay, 4, "Gameplay"},
    {UIName::Pause, 5, "Pause"},
    {UIName::Setting, 6, "Setting"},
    {UIName::Shop, 7, "Shop"},
    {UIName::YesNo, 8, "YesNo"},
    {UIName::GameComplete, 9, "GameComplete"},
    {UIName::Gameover, 10, "Gameover"},
    {UIName::Toast, 11, "Toast"},
    {UIName::Rate, 12, "Rate"},
    {UIName::DailyReward, 13, "DailyReward"},
    {UIName::DailyQuest, 14, "DailyQuest"},
    {UIName::Themes, 15, "Themes"},
    {UIName::VideoReward, 16, "VideoReward"},
    {UIName::All, 17, "All"},
    {UIName::WaitGameOver, 18, "WaitGameOver"},
    {UIName::NextBlock, 19, "NextBlock"},
    {UIName::StartBlock, 20, "StartBlock"},
    {UIName::Promote, 21, "Promote"},
    {UIName::NewQueueBlock, 22, "NewQueueBlock"},
    {UIName::ComboToast, 23, "ComboToast"},
    {UIName::Statistics, 24, "Statistics"},
    {UIName::Achievements, 25, "Achievements"},
    {UIName::DailyChallenge, 26, "DailyChallenge"},
};

TEST(UINameList, EveryIdentifierKeepsItsValueAndItsTextBothWays) {
    // Catches an identifier added to the list without a row here, which the loop below could not
    // notice because it visits only the rows. Being an ASSERT, it ends the test before the loop.
    ASSERT_EQ(Kelvor::UI::kUINameCount, static_cast<int32_t>(std::size(kKnown)));
    for (const KnownName& k : kKnown) {
        EXPECT_EQ(static_cast<int32_t>(k.name), k.value) << k.text;
        EXPECT_EQ(Kelvor::UI::UINameText(k.name), k.text) << k.value;
        // The lookup gives an optional, and an empty one never equals a plain UIName, so a text
        // that is not found fails here too.
        EXPECT_EQ(Kelvor::UI::UINameFromText(k.text), k.name) << k.text;
    }
}

TEST(UINameList, ValuesAndTextsOutsideTheListAreNotNames) {
    // The count is 27, one past DailyChallenge at 26; with -1 below, both edges of the range are
    // probed.
    EXPECT_EQ(Kelvor::UI::UINameText(static_cast<UIName>(Kelvor::UI::kUINameCount)), "Unknown");
    EXPECT_EQ(Kelvor::UI::UINameText(static_cast<UIName>(-1)), "Unknown");
    // Matching is exact: "pause" differs from a real name only in case and "Pause " only by a
    // trailing space. "Unknown" is the fallback text for bad values and must not turn back into an
    // identifier.
    for (std::string_view text : {"", "pause", "Unknown", "Pause "})
        EXPECT_EQ(Kelvor::UI::UINameFromText(text), std::nullopt) << text;
}

// The state dump and the screen objects' names show these texts.
TEST(UINameList, StatesKindsAndToastKindsReadAsTheirNames) {
    using Kelvor::UI::UIState;
    using Kelvor::UI::UIType;
    const std::pair<UIState, std::string_view> states[] = {
        {UIState::None, "None"},         {UIState::Init, "Init"},
        {UIState::Hide, "Hide"},         {UIState::HideComplete, "HideComplete"},
        {UIState::Show, "Show"},         {UIState::ShowComplete, "ShowComplete"},
        {UIState::WaitToDo, "WaitToDo"}, {UIState::Doing, "Doing"},
        {UIState::Enable, "Enable"},
    };
    for (const auto& [state, text] : states) EXPECT_EQ(Kelvor::UI::UIStateName(state), text);
    // The numbering starts below zero, so the nine states span -1 to 7. Only these two ends are
    // compared with integers; the states between are checked by text.
    EXPECT_EQ(static_cast<int32_t>(UIState::None), -1);
    EXPECT_EQ(static_cast<int32_t>(UIState::Enable), 7);
    // 8 is one past Enable, so it must get the fallback text.
    EXPECT_EQ(Kelvor::UI::UIStateName(static_cast<UIState>(8)), "Unknown");

    const std::pair<UIType, std::string_view> kinds[] = {{UIType::Normal, "Normal"},
                                                         {UIType::Float, "Float"},
                                                         {UIType::Popup, "Popup"},
                                                         {UIType::Scene, "Scene"}};
    for (const auto& [kind, text] : kinds) EXPECT_EQ(Kelvor::UI::UITypeName(kind), text);
    EXPECT_EQ(static_cast<int32_t>(UIType::Scene), 3);

    const std::pair<ToastType, std::string_view> toasts[] = {{ToastType::Normal, "Normal"},
                                                             {ToastType::Warning, "Warning"},
                                                             {ToastType::Success, "Success"},
                                                             {ToastType::Error, "Error"}};
    // Ties the four rows above to the declared count: a fifth toast kind that raises it stops the
    // test here until the table and this number are extended.
    ASSERT_EQ(kToastTypeCount, 4);
    for (const auto& [kind, text] : toasts) EXPECT_EQ(ToastTypeName(kind), text);
}

}  // namespace
