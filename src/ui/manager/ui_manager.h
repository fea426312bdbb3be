#pragma once
// The one registry and router of every screen, popup, overlay and toast. The rest of the game asks
// it by identifier to show or hide a screen and continues in completion callbacks; it decides what
// happens to the screens already visible by the kind of the requested one:
//   Normal  shown and hidden freely, side by side
//   Float   a fresh copy for every request; each copy comes to its own end
//   Popup / Scene  one stack; a Scene replaces the previous Scene and closes the popups above it,
//           a popup over another popup hides that one until it is the top again
#include <functional>
#include <string>
#include <vector>

#include "base/services/base_singleton.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "locale/message.h"
#include "pool/pool_template.h"
#include "ui/core/ui_object.h"

namespace twofold {

namespace Kelvor::UI {

class UIManager : public Singleton<UIManager> {
  public:
    // A registry entry: the screen (a live one, or for a template the model that tells its name
    // and kind) and how to build another one like it (required for templates and Float screens).
    struct UIItem {
        engine::Ref<UIObject> object;
        engine::ObjectTemplate copyTemplate;
        Kelvor::Extensions::PoolTemplate copies;  // set when copies are pooled
    };

    engine::Ref<engine::Canvas> canvas;                  // toast and combo-toast copies move under it
    engine::Ref<engine::Transform> UIParent;             // parent of every copy the manager makes
    std::vector<UIItem> UIItemsList;                     // the registry
    std::vector<engine::Ref<UIObject>> Popups;           // Popup and Scene stack, top last
    std::vector<engine::Ref<UIObject>> NormalUIObjects;  // Normal screens in the order shown

    // Registration (scene assembly). Registering a name again replaces the earlier entry (the
    // earlier screen is destroyed), so a feature can take over a placeholder. A live screen
    // registered after the manager's creation is initialised at once.
    // With `pooledCopies` the copies come from the scene's pools (PoolManager): a copy the screen
    // gives back (PoolExtension::GCObject, as a toast does when its hide completes) waits there
    // for the next request instead of being destroyed.
    UIObject* Register(UIObject* screen, engine::ObjectTemplate copyTemplate = {}, bool pooledCopies = false);
    // A template entry: one model is built (inactive, under UIParent) to carry the name and kind;
    // every request builds a fresh copy.
    UIObject* RegisterTemplate(engine::ObjectTemplate objectTemplate);

    // Static entry points; each does nothing (and answers none) without an instance.
    static UIObject* Show(UIName name, Action OnDone = {});
    static void Hide(UIName name, Action OnDone = {});
    static void Back();
    // Any thread: queued onto the main thread, shown at the queue's next run.
    static void ShowToast(locale::Message text, ToastType type, float showTime);
    static void ShowDialog(locale::Message title, locale::Message message, Action yesAction, Action noAction);
    static void ShowVideoRewardPopup(Action OnAccept, int reward, std::string icon);
    static void ShowToastCombo(int count, float duration);
    static void ShowToastCombo(const std::string& sprite, float duration);

    // Instance operations.
    UIObject* ShowUIObject(UIName name, Action OnDone = {});
    void HideUIObject(UIName name, Action OnDone = {});
    void HideAll();
    void BackPress();
    void Toast(const locale::Message& text, ToastType type, float showTime);
    void ToastCombo(int count, float duration);
    void ToastCombo(const std::string& sprite, float duration);

    // The steps of a Popup's or Scene's show. Each later step starts when the hiding that the
    // earlier one asked for has completed; OnDone is carried to the last.
    enum class ShowStep : int32_t {
        ClosePopups = 0,   // a Scene first closes the popups over the current Scene
        HideCovering = 1,  // hide what stands above it, or the popup or Scene it replaces
        ShowOnTop = 2,     // show it and push it, unless it is the top already
    };
    // The steps of a Popup's or Scene's hide.
    enum class HideStep : int32_t {
        HideAbove = 0,       // hide the stack entries above it
        HideAndUncover = 1,  // take it off the stack, hide it, show again the popup it covered
    };

    // The steps of the operations above.
    UIObject* FindUIObject(UIName name) const;
    UIObject* GetUIObjectByName(UIName name, bool isInit);
    void ShowPopup(UIObject* popup, ShowStep processState, Action OnDone);
    void HidePopup(UIObject* popup, HideStep processState, Action OnDone);
    void HideNormalObject(UIName name);
    void HideAllUIObject(UIType type, Action OnDone);
    void HideToPopup(UIName name, std::function<void(UIObject*)> current);
    void HideLastUI(Action OnDone, bool hideScene);
    bool IsOnScene(UIName name);
    UIObject* Pop(bool isRemove);

    // Read-only views for tools and the state dump.
    std::vector<UIObject*> StackScreens();        // bottom first
    std::vector<UIObject*> ShownNormalScreens();  // in order of showing, each once

    void Awake() override;
    // Developer key I: a test toast.
    void Update() override;

  private:
    const UIItem* FindItem(UIName name) const;
    UIObject* Top();  // drops destroyed entries from the top first
    // Takes entries off the stack until `stop` holds for the top or it is empty, hiding the
    // visible ones one after the other; then tells `then` the top (HideAllUIObject, HideToPopup).
    void HideDownTo(std::function<bool(const UIObject&)> stop, std::function<void(UIObject*)> then);
    bool IsStacked(const UIObject* screen) const;
    void RemoveFromStack(const UIObject* screen);
    UIObject* MakeCopy(const UIItem& item, bool isInit);
    engine::GameObject* TakePooledCopy(const Kelvor::Extensions::PoolTemplate& copies);
    void EndSceneChange();
    bool awoken_ = false;
    int sceneChanges_ = 0;                // Scene shows between their request and their push
    std::vector<Action> deferredPopups_;  // popups waiting for that Scene
};

// Makes the button's only click hide the screen `name` and run `then` once the hide has completed.
void SetHideOnClick(engine::Button* button, UIName name, Action then);

// Opens a screen from a button: at creation the button's click calls UIManager::Show(UIName).
class UIShowPopupButton : public engine::Component {
  public:
    Kelvor::UI::UIName UIName = Kelvor::UI::UIName::None;
    engine::Ref<engine::Button> button;  // the button on the same object when empty
    void Awake() override;
};

}  // namespace Kelvor::UI

}  // namespace twofold
