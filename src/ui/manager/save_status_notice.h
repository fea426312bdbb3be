#pragma once
// Tells the player, with a toast, when progress stops being saved (a full or read-only disk) and
// again when it is saved once more; once per change, however many saves fail in between.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "locale/message.h"

namespace twofold {

namespace Kelvor::UI {

class SaveStatusNotice : public engine::Component {
  public:
    static inline const std::string kFailingText =
        locale::Mark("Progress cannot be saved: disk full or read-only?");
    static inline const std::string kWorkingText = locale::Mark("Progress is saved again");
    static constexpr float kShowTime = 4;

    void Awake() override;
    void OnDestroy() override;

  private:
    uint64_t token_ = 0;
};

}  // namespace Kelvor::UI

}  // namespace twofold
