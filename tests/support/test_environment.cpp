// State the save path keeps for the whole process (a lost lock that stopped saving, a back-off
// after a failed write) and the player's text size are forgotten before every test, so no test
// depends on what ran before it; and every test starts in English, whatever an earlier one chose.
#include <gtest/gtest.h>

#include "engine/io/save_health.h"
#include "engine/io/save_writer.h"
#include "locale/language.h"
#include "ui/widgets/text_size_setting.h"

namespace {

class FreshSavePath : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::SaveWriter::ResetForTests();
        engine::SaveHealth::ResetForTests();
        twofold::TextSizeSetting::ResetForTests();  // the engine's text scale with it
        locale::SetActiveLanguage(locale::kSourceLanguage);
    }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSavePath);
    return true;
}();

}  // namespace
