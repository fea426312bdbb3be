#pragma once
// The numbers of the game in progress: score, best score, highest block, the dealt range and the two
// pending-popup flags. Score and highest block are mirrored into the player profile (in memory; the
// profile's next save writes them).
#include "base/numbers/big_number.h"
#include "binding/property_table.h"
#include "binding/view_model.h"

namespace twofold {

// Bindable: "score".
class GameplayStatistics : public Kelvor::MVVM::ViewModel::ComponentViewModel,
                           public Kelvor::MVVM::Binding::IBindable {
  public:
    const Kelvor::MVVM::Binding::PropertyTable& Properties() const override;
    std::string BindingName() const override;

    BigNumber hiScore;
    BigNumber minBlockQueue;
    BigNumber maxBlockQueue;
    bool isNewTarget = false;
    bool isNewQueue = false;

    const BigNumber& score() const { return score_; }
    void setScore(BigNumber value);
    const BigNumber& HiBlockValue() const { return hiBlockValue_; }
    void setHiBlockValue(BigNumber value);
    // Without touching the profile (set-up from the stored value).
    void SetDefaultHiBlock(BigNumber value) { hiBlockValue_ = value; }

  private:
    BigNumber score_;
    BigNumber hiBlockValue_;
};

}  // namespace twofold
