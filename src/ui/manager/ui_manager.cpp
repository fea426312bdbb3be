#include "ui/manager/ui_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/services/main_thread_dispatcher.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "pool/pool_extension.h"
#include "pool/pool_manager.h"

namespace twofold {

namespace Kelvor::UI {

namespace {
bool IsShown(const UIObject* o) {
    return o && o->IsVisible();
}
bool IsHidden(const UIObject* o) {
    return o && (o->State() == UIState::Hide || o->State() == UIState::HideComplete);
}
}  // namespace

// ---- registration -------------------------------------------------------------------------

UIObject* UIManager::Register(UIObject* screen, engine::ObjectTemplate copyTemplate, bool pooledCopies) {
    if (!screen) {
        engine::Debug::LogError("UIManager.Register: no screen given");
        return nullptr;
    }
    for (auto it = UIItemsList.begin(); it != UIItemsList.end(); ++it) {
        UIObject* old = it->object.Get();
        if (old && old != screen && old->name == screen->name) {
            engine::Destroy(old->gameObject());
            UIItemsList.erase(it);
            break;
        }
    }
    Kelvor::Extensions::PoolTemplate copies;
    if (pooledCopies && copyTemplate) {
        engine::Ref<UIManager> self(this);
        copies = Kelvor::Extensions::MakePoolTemplate(
            std::string(UINameText(screen->name)),
            [self, copyTemplate](engine::Transform*) -> engine::GameObject* {
                UIManager* m = self.Get();
                return m ? engine::Instantiate(copyTemplate, m->UIParent.Get()) : nullptr;
            });
    }
    UIItemsList.push_back({screen, std::move(copyTemplate), std::move(copies)});
    if (awoken_ && screen->available) screen->Init();
    return screen;
}

UIObject* UIManager::RegisterTemplate(engine::ObjectTemplate objectTemplate) {
    if (!objectTemplate) {
        engine::Debug::LogError("UIManager.RegisterTemplate: empty template");
        return nullptr;
    }
    engine::GameObject* model = nullptr;
    {
        // The model never wakes: it is built and parked inactive inside one construction scope.
        engine::Scene::ConstructionScope scope(engine::Scene::RequireActive());
        model = objectTemplate(UIParent.Get());
        if (model) model->SetActive(false);
    }
    UIObject* screen = model ? model->GetComponent<UIObject>() : nullptr;
    if (!screen) {
        engine::Debug::LogError("UIManager.RegisterTemplate: the template builds no UIObject");
        if (model) engine::Destroy(model);
        return nullptr;
    }
    screen->available = false;
    return Register(screen, std::move(objectTemplate));
}

void UIManager::Awake() {
    Singleton<UIManager>::Awake();
    Popups.clear();
    awoken_ = true;
    // Copy: an Init may register more screens.
    const auto items = UIItemsList;
    for (const auto& item : items)
        if (UIObject* o = item.object.Get(); o && o->available) o->Init();
}

void UIManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::I))
        ShowToast(locale::Untranslated("test"), ToastType::Success, 5);
}

// ---- static entry points ----------------------------------------------------------------

UIObject* UIManager::Show(UIName name, Action OnDone) {
    UIManager* m = Instance();
    return m ? m->ShowUIObject(name, std::move(OnDone)) : nullptr;
}

void UIManager::Hide(UIName name, Action OnDone) {
    if (UIManager* m = Instance()) m->HideUIObject(name, std::move(OnDone));
}

void UIManager::Back() {
    if (UIManager* m = Instance()) m->BackPress();
}

void UIManager::ShowToast(locale::Message text, ToastType type, float showTime) {
    // Always through the queue, also on the main thread: callers on other threads must not touch
    // the scene, and the instance is looked up only when the work runs.
    MainThreadDispatcher::Post([text = std::move(text), type, showTime] {
        if (UIManager* m = Instance()) m->Toast(text, type, showTime);
    });
}

void UIManager::ShowToastCombo(int count, float duration) {
    if (UIManager* m = Instance()) m->ToastCombo(count, duration);
}

void UIManager::ShowToastCombo(const std::string& sprite, float duration) {
    if (UIManager* m = Instance()) m->ToastCombo(sprite, duration);
}

// ---- lookup -------------------------------------------------------------------------------

const UIManager::UIItem* UIManager::FindItem(UIName name) const {
    for (const auto& item : UIItemsList)
        if (const UIObject* o = item.object.Get(); o && o->name == name) return &item;
    return nullptr;
}

UIObject* UIManager::FindUIObject(UIName name) const {
    const UIItem* item = FindItem(name);
    return item ? item->object.Get() : nullptr;
}

UIObject* UIManager::MakeCopy(const UIItem& item, bool isInit) {
    if (!item.copyTemplate) {
        engine::Debug::LogError(std::string("UIManager: no template to copy for UI") +
                                std::string(UINameText(item.object ? item.object->name : UIName::None)));
        return nullptr;
    }
    engine::GameObject* made =
        item.copies ? TakePooledCopy(item.copies) : engine::Instantiate(item.copyTemplate, UIParent.Get());
    UIObject* copy = made ? made->GetComponent<UIObject>() : nullptr;
    if (!copy) {
        if (made) engine::Destroy(made);
        return nullptr;
    }
    if (isInit) copy->Init();
    return copy;
}

engine::GameObject* UIManager::TakePooledCopy(const Kelvor::Extensions::PoolTemplate& copies) {
    using Kelvor::Extensions::PoolManager;
    if (PoolManager* pools = PoolManager::Instance(); pools && !pools->FindPool(copies))
        pools->AddPool(copies, 0, false);
    engine::GameObject* go = PoolExtension::Create(copies, /*isActive=*/false);
    if (!go) return nullptr;
    // A parked copy waits under the pool manager; it wakes under UIParent, as a fresh one is built.
    if (go->transform()->parent() != UIParent.Get()) go->transform()->SetParent(UIParent.Get(), false);
    go->SetActive(true);
    return go;
}

UIObject* UIManager::GetUIObjectByName(UIName name, bool isInit) {
    const UIItem* item = FindItem(name);
    if (!item) {
        engine::Debug::LogWarning(std::string("404: UI") + std::string(UINameText(name)));
        return nullptr;
    }
    UIObject* o = item->object.Get();
    if (o->available) return o;
    const UIItem entry = *item;  // MakeCopy may run code that registers screens
    UIObject* copy = MakeCopy(entry, isInit);
    if (!copy) return nullptr;
    // A copy of a template that has left the stack when its hide completes is finished with:
    // without this every request would leave one more hidden copy behind.
    engine::Ref<UIManager> self(this);
    engine::Ref<UIObject> ref(copy);
    copy->OnHideCompleted.Add([self, ref] {
        UIManager* m = self.Get();
        UIObject* c = ref.Get();
        if (m && c && !m->IsStacked(c)) engine::Destroy(c->gameObject());
    });
    return copy;
}

// ---- stack helpers ------------------------------------------------------------------------

UIObject* UIManager::Top() {
    // A screen destroyed by its own code may still stand in the stack; it cannot be shown or
    // hidden any more, so it is dropped instead of being read.
    while (!Popups.empty() && !Popups.back()) Popups.pop_back();
    return Popups.empty() ? nullptr : Popups.back().Get();
}

bool UIManager::IsStacked(const UIObject* screen) const {
    return std::any_of(Popups.begin(), Popups.end(), [screen](const auto& r) { return r.Get() == screen; });
}

void UIManager::RemoveFromStack(const UIObject* screen) {
    auto it =
        std::find_if(Popups.begin(), Popups.end(), [screen](const auto& r) { return r.Get() == screen; });
    if (it != Popups.end()) Popups.erase(it);
}

bool UIManager::IsOnScene(UIName name) {
    return std::any_of(Popups.begin(), Popups.end(), [name](const auto& r) { return r && r->name == name; });
}

UIObject* UIManager::Pop(bool isRemove) {
    UIObject* top = Top();
    if (top && isRemove) Popups.pop_back();
    return top;
}

// ---- show ---------------------------------------------------------------------------------

UIObject* UIManager::ShowUIObject(UIName name, Action OnDone) {
    UIObject* o = GetUIObjectByName(name, true);
    if (!o) return nullptr;
    switch (o->type) {
        case UIType::Normal:
            o->transform()->SetAsLastSibling();
            o->Show(false, std::move(OnDone));
            NormalUIObjects.emplace_back(o);
            break;
        case UIType::Float: {
            // The registered screen is only the model of its copies and stays inactive.
            o->gameObject()->SetActive(false);
            const UIItem* item = FindItem(name);
            if (!item) return nullptr;
            const UIItem entry = *item;  // MakeCopy may run code that registers screens
            UIObject* copy = MakeCopy(entry, false);
            if (!copy) return nullptr;
            copy->transform()->SetParent(UIParent.Get(), /*worldPositionStays=*/false);
            copy->Init();
            copy->Show(false, std::move(OnDone));
            o = copy;
            break;
        }
        case UIType::Popup:
        case UIType::Scene:
            ShowPopup(o, ShowStep::ClosePopups, std::move(OnDone));
            break;
    }
    return o;
}

void UIManager::ShowPopup(UIObject* popup, ShowStep processState, Action OnDone) {
    if (!popup) return;
    engine::Ref<UIManager> self(this);
    engine::Ref<UIObject> ref(popup);
    switch (processState) {
        case ShowStep::ClosePopups:
            if (popup->type != UIType::Popup) {
                ++sceneChanges_;
                HideAllUIObject(UIType::Popup, [self, ref, OnDone] {
                    if (!self) return;
                    if (ref)
                        self->ShowPopup(ref.Get(), ShowStep::HideCovering, OnDone);
                    else
                        self->EndSceneChange();
                });
            } else if (sceneChanges_ > 0) {
                // A popup asked for while a Scene is still replacing the previous one opens over the
                // new Scene, once it is in place; otherwise it would end up under it on the stack.
                deferredPopups_.push_back([self, ref, OnDone] {
                    if (self && ref) self->ShowPopup(ref.Get(), ShowStep::ClosePopups, OnDone);
                });
            } else {
                ShowPopup(popup, ShowStep::HideCovering, std::move(OnDone));
            }
            return;
        case ShowStep::HideCovering: {
            // A Scene destroyed on the way ends its change all the same, or the popups held back
            // for it would wait for ever.
            const bool isScene = popup->type == UIType::Scene;
            if (IsOnScene(popup->name)) {
                HideToPopup(popup->name, [self, ref, OnDone, isScene](UIObject* p) {
                    if (!self) return;
                    // A popup that is already visible on top is left alone.
                    if (ref && !(p && p->IsVisible()))
                        return self->ShowPopup(ref.Get(), ShowStep::ShowOnTop, OnDone);
                    if (isScene) self->EndSceneChange();
                });
            } else {
                HideLastUI(
                    [self, ref, OnDone, isScene] {
                        if (!self) return;
                        if (ref) return self->ShowPopup(ref.Get(), ShowStep::ShowOnTop, OnDone);
                        if (isScene) self->EndSceneChange();
                    },
                    isScene);
            }
            return;
        }
        case ShowStep::ShowOnTop:
            // The newest shown screen draws in front.
            popup->transform()->SetAsLastSibling();
            popup->Show(false, std::move(OnDone));
            if (Top() != popup) Popups.emplace_back(popup);
            if (popup->type == UIType::Scene) EndSceneChange();
            return;
    }
}

void UIManager::EndSceneChange() {
    if (sceneChanges_ > 0) --sceneChanges_;
    if (sceneChanges_ > 0) return;
    std::vector<Action> waiting;
    waiting.swap(deferredPopups_);
    for (Action& show : waiting) show();
}

void UIManager::HideAllUIObject(UIType type, Action OnDone) {
    HideDownTo([type](const UIObject& top) { return top.type > type; },
               [OnDone](UIObject*) {
                   if (OnDone) OnDone();
               });
}

void UIManager::HideToPopup(UIName name, std::function<void(UIObject*)> current) {
    HideDownTo([name](const UIObject& top) { return top.name == name; }, std::move(current));
}

void UIManager::HideDownTo(std::function<bool(const UIObject&)> stop, std::function<void(UIObject*)> then) {
    for (;;) {
        UIObject* top = Top();
        if (!top || stop(*top)) break;
        Popups.pop_back();
        // One visible screen at a time: the next is looked at once this one's hide has completed.
        if (IsShown(top)) {
            engine::Ref<UIManager> self(this);
            top->Hide(false, [self, stop, then] {
                if (self) self->HideDownTo(stop, then);
            });
            return;
        }
    }
    if (then) then(Top());
}

void UIManager::HideLastUI(Action OnDone, bool hideScene) {
    UIObject* top = Top();
    if (top && (top->type == UIType::Popup || (top->type == UIType::Scene && hideScene))) {
        // A popup stays on the stack, hidden, under the new one; a Scene leaves it.
        if (top->State() == UIState::Hide) {
            // Still hiding for an earlier request, and a second Hide would drop this one's next
            // step: once that hide is over, look again (the screen the earlier request showed is
            // on top by then and is hidden in its turn).
            engine::Ref<UIManager> self(this);
            top->WhenHidden([self, OnDone = std::move(OnDone), hideScene] {
                if (self) self->HideLastUI(OnDone, hideScene);
            });
            return;
        }
        if (top->type == UIType::Scene) Popups.pop_back();
        top->Hide(false, std::move(OnDone));
        return;
    }
    if (OnDone) OnDone();
}

// ---- hide ---------------------------------------------------------------------------------

void UIManager::HideUIObject(UIName name, Action OnDone) {
    const UIItem* item = FindItem(name);
    if (!item) return;
    UIObject* entry = item->object.Get();
    switch (entry->type) {
        case UIType::Float:
            return;  // Float copies come to their own end
        case UIType::Normal:
            HideNormalObject(name);
            return;
        case UIType::Popup:
        case UIType::Scene: {
            UIObject* target = entry;
            if (!entry->available) {
                // A template's screen on the stack is a copy; hide that one rather than build a
                // fresh copy that was never shown.
                target = nullptr;
                for (auto it = Popups.rbegin(); it != Popups.rend() && !target; ++it)
                    if (*it && (*it)->name == name) target = it->Get();
                if (!target) return;
            }
            HidePopup(target, HideStep::HideAbove, std::move(OnDone));
            return;
        }
    }
}

void UIManager::HideNormalObject(UIName name) {
    for (size_t i = NormalUIObjects.size(); i-- > 0;) {
        UIObject* o = NormalUIObjects[i].Get();
        if (!o) {
            NormalUIObjects.erase(NormalUIObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (o->name != name) continue;
        NormalUIObjects.erase(NormalUIObjects.begin() + static_cast<std::ptrdiff_t>(i));
        o->Hide(false);
    }
}

void UIManager::HidePopup(UIObject* popup, HideStep processState, Action OnDone) {
    if (!popup) return;
    engine::Ref<UIManager> self(this);
    engine::Ref<UIObject> ref(popup);
    if (processState == HideStep::HideAbove) {
        if (!IsOnScene(popup->name)) return;
        HideToPopup(popup->name, [self, ref, OnDone](UIObject*) {
            if (self && ref) self->HidePopup(ref.Get(), HideStep::HideAndUncover, OnDone);
        });
        return;
    }
    RemoveFromStack(popup);
    popup->Hide(false, [self, OnDone] {
        if (OnDone) OnDone();
        UIManager* m = self.Get();
        if (!m) return;
        // A popup that this one covered is shown again; a Scene below is visible already.
        UIObject* top = m->Top();
        if (top && top->type == UIType::Popup && IsHidden(top)) {
            top->transform()->SetAsLastSibling();
            top->Show(false);
        }
    });
}

void UIManager::BackPress() {
    UIObject* top = Top();
    if (top && top->onBack) {
        const std::function<void()> back = top->onBack;  // it may hide or replace the screen
        back();
        return;
    }
    if (top && top->backable && top->type == UIType::Popup) Hide(top->name);
}

void UIManager::HideAll() {
    while (UIObject* top = Top()) {
        Popups.pop_back();
        top->Hide(true);
    }
}

// ---- views --------------------------------------------------------------------------------

std::vector<UIObject*> UIManager::StackScreens() {
    std::vector<UIObject*> out;
    for (const auto& r : Popups)
        if (UIObject* o = r.Get()) out.push_back(o);
    return out;
}

std::vector<UIObject*> UIManager::ShownNormalScreens() {
    std::vector<UIObject*> out;
    for (const auto& r : NormalUIObjects) {
        UIObject* o = r.Get();
        if (o && o->IsVisible() && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
}

void SetHideOnClick(engine::Button* button, UIName name, Action then) {
    if (!button) return;
    // Only the hide listener is swapped: the button's click stays.
    static const uint64_t token = engine::NextDelegateToken();
    button->onClick.Replace(token, [name, then = std::move(then)] {
        UIManager::Hide(name, [then] {
            if (then) then();
        });
    });
}

// ---- UIShowPopupButton ---------------------------------------------------------------------

void UIShowPopupButton::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (auto* b = button.Get()) {
        const Kelvor::UI::UIName target = UIName;
        b->onClick.Add([target] { UIManager::Show(target); });
    }
}

}  // namespace Kelvor::UI

}  // namespace twofold
