/*
 * Picks one model out of a named list and keeps a binding attached to the latest pick. The item
 * source finds the list in its view model's property table, stores the entry at the index and
 * invokes OnRegister. The binding listens for that, forgets its old ends and registers again
 * through DataBinding, with the picked model as its view model.
 */
#include "binding/collection_binding.h"

#include "engine/log/log.h"

namespace twofold {

namespace Kelvor::MVVM::Binding {

ViewModel::IViewModel* CollectionItemSourceViewModel::viewModel() const {
    if (sourceType == ViewModel::ViewModelType::Data) return dataViewModel;
    return componentViewModel.Get();
}

void CollectionItemSourceViewModel::OnEnable() {
    // A Data source gets no handler, so a change to its list does not cause a new pick by itself.
    if (auto* vm = componentViewModel.Get(); vm && sourceType == ViewModel::ViewModelType::Component) {
        listHandler_ = decltype(listHandler_)::Bind(this, &CollectionItemSourceViewModel::OnSourceChanged);
        vm->PropertyChanged.Add(listHandler_);
    }
    RegisterDataBinding();
}

void CollectionItemSourceViewModel::OnDisable() {
    if (auto* vm = componentViewModel.Get(); vm && listHandler_) vm->PropertyChanged.Remove(listHandler_);
    UnregisterDataBinding();
}

void CollectionItemSourceViewModel::OnSourceChanged(ViewModel::IViewModel*, const std::string& name) {
    if (name == scrCollection) RegisterDataBinding();
}

void CollectionItemSourceViewModel::RegisterDataBinding() {
    // Cleared first, so a failed lookup or an index out of range leaves null, which the binding
    // treats as nothing picked.
    model_ = nullptr;
    auto* source = dynamic_cast<IBindable*>(viewModel());
    const CollectionInfo* list = source ? source->Properties().FindCollection(scrCollection) : nullptr;
    if (!viewModel()) {
        engine::Debug::LogWarning("Cannot Find ViewModel");
    } else if (!list) {
        engine::Debug::LogWarning("Cannot Find List: " + scrCollection);
    } else {
        const std::vector<IBindable*> items = list->items(*source);
        if (index >= 0 && static_cast<size_t>(index) < items.size())
            model_ = dynamic_cast<ViewModel::ObservableModel*>(items[static_cast<size_t>(index)]);
        else
            engine::Debug::LogWarning("Index: " + std::to_string(index) + " Out Of Range: " + scrCollection);
    }
    // Invoked after a failed pick too, so that followers let go of the previous model.
    OnRegister.Invoke();
}

void CollectionItemSourceViewModel::UnregisterDataBinding() {
    OnUnRegister.Invoke();
}

ViewModel::IViewModel* CollectionBinding::viewModel() const {
    const CollectionItemSourceViewModel* s = itemSource.Get();
    return s ? s->model() : nullptr;
}

void CollectionBinding::RegisterDataBinding() {
    // Every later pick of the item source moves the binding to the new model.
    if (CollectionItemSourceViewModel* s = itemSource.Get(); s && !following_) {
        pickedHandler_ = engine::Delegate<void()>::Bind(this, &CollectionBinding::OnPicked);
        s->OnRegister.Add(pickedHandler_);
        following_ = true;
    }
    if (!viewModel()) return;  // nothing picked yet
    DataBinding::RegisterDataBinding();
}

void CollectionBinding::OnPicked() {
    // Connect keeps its first result, so without this reset the binding would stay on the previous
    // model.
    Reset();
    if (isActiveAndEnabled()) RegisterDataBinding();
}

void CollectionBinding::OnDestroy() {
    // The handler stays subscribed while the binding is disabled, so a pick made then still resets
    // it.
    if (CollectionItemSourceViewModel* s = itemSource.Get(); s && following_)
        s->OnRegister.Remove(pickedHandler_);
    DataBinding::OnDestroy();
}

}  // namespace Kelvor::MVVM::Binding

}  // namespace twofold
