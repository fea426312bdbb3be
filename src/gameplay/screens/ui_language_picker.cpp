#include "gameplay/screens/ui_language_picker.h"

#include <string>

#include "language/game_language.h"
#include "locale/language.h"

namespace twofold {

namespace Kelvor::UI {

namespace {

// The active language's place in the offered list; the pseudo-language and unknown codes count
// as English.
int ActiveIndex() {
    const std::string active = locale::ActiveLanguage();
    const auto& offered = language::OfferedLanguages();
    for (size_t i = 0; i < offered.size(); ++i)
        if (offered[i].code == active) return static_cast<int>(i);
    return 0;
}

}  // namespace

void UILanguagePicker::Awake() {
    engine::Ref<UILanguagePicker> self(this);
    if (engine::Button* b = previousButton.Get())
        b->onClick.Add([self] {
            if (UILanguagePicker* p = self.Get()) p->Step(-1);
        });
    if (engine::Button* b = nextButton.Get())
        b->onClick.Add([self] {
            if (UILanguagePicker* p = self.Get()) p->Step(1);
        });
}

void UILanguagePicker::OnEnable() {
    ShowName();
}

void UILanguagePicker::Step(int by) {
    const auto& offered = language::OfferedLanguages();
    const int n = static_cast<int>(offered.size());
    const int next = ((ActiveIndex() + by) % n + n) % n;
    language::PickLanguage(offered[static_cast<size_t>(next)].code);
    ShowName();
}

void UILanguagePicker::ShowName() {
    engine::Text* t = nameText.Get();
    if (!t) return;
    const std::string active = locale::ActiveLanguage();
    // Each language is named in itself, whatever the language around it.
    t->SetMessage(active == locale::kPseudoLanguage
                      ? locale::Untranslated(active)
                      : locale::Untranslated(std::string(language::OfferedLanguages()[ActiveIndex()].name)));
}

}  // namespace Kelvor::UI

}  // namespace twofold
