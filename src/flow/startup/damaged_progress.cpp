#include "flow/startup/damaged_progress.h"

#include <filesystem>
#include <string>

#include "engine/io/moved_aside.h"
#include "locale/message.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

void TellAboutDamagedProgress() {
    for (const engine::MovedAsideFile& f : engine::MovedAsideFiles()) {
        const std::string kept = std::filesystem::path(f.kept).filename().string();
        Kelvor::UI::UIManager::ShowToast(
            locale::Msg(
                "Your saved progress could not be read. The damaged file was kept as {file} in the data "
                "folder.")
                .With("file", kept),
            ToastType::Warning, kDamagedProgressToastSeconds);
    }
    engine::ForgetMovedAside();
}

}  // namespace twofold
