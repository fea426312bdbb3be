#pragma once
// Where "COMBO x" toasts go. The screen manager plugs its combo-toast operations in here; until it
// does (and in headless runs without screens) the requests are only counted.
#include <functional>
#include <string>

namespace twofold {

class ComboToastPresenter {
  public:
    using CountToast = std::function<void(int count, float duration)>;
    using PictureToast = std::function<void(const std::string& sprite, float duration)>;

    static void SetPresenter(CountToast countToast, PictureToast pictureToast);
    static void ClearPresenter();
    static bool HasPresenter();

    static void ShowToastCombo(int count, float duration);
    static void ShowToastCombo(const std::string& sprite, float duration);

    // Count toasts requested while no presenter was set.
    static int unpresentedCount();

    // The text of a count toast, exactly as shown.
    static std::string ComboText(int count) { return "COMBO x" + std::to_string(count); }
};

}  // namespace twofold
