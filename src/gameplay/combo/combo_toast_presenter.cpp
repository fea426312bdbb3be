/*
 * Forwards combo toasts to one program-wide pair of callbacks, kept in function-local statics that
 * are built on first use.
 */
#include "gameplay/combo/combo_toast_presenter.h"

namespace twofold {

namespace {
struct Presenter {
    ComboToastPresenter::CountToast count;
    ComboToastPresenter::PictureToast picture;
};
int& Unpresented() {
    static int n = 0;
    return n;
}
Presenter& Current() {
    static Presenter p;
    return p;
}
}  // namespace

void ComboToastPresenter::SetPresenter(CountToast countToast, PictureToast pictureToast) {
    Current() = {std::move(countToast), std::move(pictureToast)};
}

void ComboToastPresenter::ClearPresenter() {
    Current() = {};
}

bool ComboToastPresenter::HasPresenter() {
    // Judged by the count callback alone; a presenter set with only a picture callback reads as
    // absent.
    return static_cast<bool>(Current().count);
}

void ComboToastPresenter::ShowToastCombo(int count, float duration) {
    if (Current().count) {
        Current().count(count, duration);
        return;
    }
    ++Unpresented();
}

void ComboToastPresenter::ShowToastCombo(const std::string& sprite, float duration) {
    // Unlike a count toast, a picture toast without a callback is dropped and not tallied.
    if (Current().picture) Current().picture(sprite, duration);
}

int ComboToastPresenter::unpresentedCount() {
    return Unpresented();
}

}  // namespace twofold
