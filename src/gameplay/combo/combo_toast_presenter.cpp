#include "gameplay/combo/combo_toast_presenter.h"

#include "engine/log/log.h"

namespace {
struct Presenter {
    ComboToastPresenter::CountToast count;
    ComboToastPresenter::PictureToast picture;
};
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
    return static_cast<bool>(Current().count);
}

void ComboToastPresenter::ShowToastCombo(int count, float duration) {
    if (Current().count) {
        Current().count(count, duration);
        return;
    }
    engine::Debug::Log(ComboText(count));
}

void ComboToastPresenter::ShowToastCombo(const std::string& sprite, float duration) {
    if (Current().picture) Current().picture(sprite, duration);
}
