/*
 * Keeps two named properties in step through their owners' property tables. Registration resolves
 * both ends in Connect, subscribes to the source's change list, the target's change event or both,
 * depending on the mode, and then copies the source value across unless the mode is
 * OneWayToSource. Later notifications run CopyToTarget or CopyToSource, and both end in Write,
 * which converts the value to the receiving property's type. Unregistering drops the subscriptions
 * but keeps the resolved ends until Reset.
 */
#include "binding/data_binding.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace twofold {

namespace Kelvor::MVVM::Binding {

namespace {
// IViewModel has no handler list of its own; three of its subclasses each declare one, so the
// concrete kind has to be found by casting. Null for other kinds makes the registration log an
// error and stop.
ViewModel::PropertyChangedHandlers* HandlersOf(ViewModel::IViewModel* vm) {
    if (auto* c = dynamic_cast<ViewModel::ComponentViewModel*>(vm)) return &c->PropertyChanged;
    if (auto* a = dynamic_cast<ViewModel::AssetViewModel*>(vm)) return &a->PropertyChanged;
    if (auto* m = dynamic_cast<ViewModel::ObservableModel*>(vm)) return &m->PropertyChanged;
    return nullptr;
}
}  // namespace

ViewModel::IViewModel* DataBinding::viewModel() const {
    if (sourceType == ViewModel::ViewModelType::Data) return dataViewModel;
    return componentViewModel.Get();
}

// Looks both ends up once; a binding whose names do not resolve stays unbound.
bool DataBinding::Connect() {
    // The flag is set before the lookups, so a failure is remembered as well and its errors are
    // not logged again at each enable. Reset allows another try.
    if (connected_) return source_ && target_ && srcProperty_ && dstProperty_;
    connected_ = true;
    source_ = dynamic_cast<IBindable*>(viewModel());
    if (!source_)
        engine::Debug::LogError("Could not find ViewModel for Property " + srcName);
    else if (!(srcProperty_ = source_->Properties().FindProperty(srcName)))
        engine::Debug::LogError("Error finding property " + srcName +
                                " on object: " + source_->BindingName());
    target_ = dynamic_cast<IBindable*>(targetView.Get());
    if (!target_)
        engine::Debug::LogError("Could not find ViewModel for Property " + dstName);
    else if (!(dstProperty_ = target_->Properties().FindProperty(dstName)))
        engine::Debug::LogError("Error finding property " + dstName +
                                " on object: " + target_->BindingName());
    return source_ && target_ && srcProperty_ && dstProperty_;
}

void DataBinding::Reset() {
    // Unsubscribing comes before the ends are cleared, because the copy methods use them without a
    // null check.
    UnregisterDataBinding();
    connected_ = false;
    source_ = target_ = nullptr;
    srcProperty_ = dstProperty_ = nullptr;
}

void DataBinding::RegisterDataBinding() {
    ViewModel::IViewModel* vm = viewModel();
    if (!vm) {
        engine::Debug::LogError("Binding Error | ViewModel null for Property " + srcName);
        return;
    }
    // Names are resolved even while the binding is disabled. bound_ keeps a repeated call from
    // subscribing twice.
    if (!Connect() || bound_ || !isActiveAndEnabled()) return;
    if (mode != BindingMode::OneWayToSource) {
        ViewModel::PropertyChangedHandlers* handlers = HandlersOf(vm);
        if (!handlers) {
            engine::Debug::LogError("Binding Error | " + source_->BindingName() +
                                    ": the property owner does not support the change notification");
            return;
        }
        sourceHandler_ = decltype(sourceHandler_)::Bind(this, &DataBinding::OnSourceChanged);
        handlers->Add(sourceHandler_);
        subscribed_ = handlers;
        // The handler list is a member of the source, so the raw pointer to it dangles once the
        // source is gone. The test stored here lets UnregisterDataBinding ask first: a component
        // answers through its Ref, a model through its lifetime token.
        if (auto* c = dynamic_cast<ViewModel::ComponentViewModel*>(vm)) {
            engine::Ref<ViewModel::ComponentViewModel> ref(c);
            subscribedAlive_ = [ref] { return static_cast<bool>(ref); };
        } else if (auto* m = dynamic_cast<ViewModel::ObservableModel*>(vm)) {
            subscribedAlive_ = [alive = m->lifetime()] { return !alive.expired(); };
        } else {
            subscribedAlive_ = [] { return true; };  // an asset outlives its bindings
        }
    }
    if (mode != BindingMode::OneWay) {
        // A missing event is logged but does not stop the registration, so a TwoWay binding still
        // follows its source.
        const EventInfo* event = target_->Properties().FindEvent(dstChangedEventName);
        if (!event) {
            engine::Debug::LogError("Cannot find event " + dstChangedEventName + " at " +
                                    target_->BindingName());
        } else {
            // The callback holds a Ref instead of a plain this, so an event that fires after the
            // binding is gone does nothing.
            engine::Ref<DataBinding> self(this);
            unsubscribeTarget_ = event->subscribe(*target_, [self] {
                if (DataBinding* b = self.Get()) b->CopyToSource();
            });
        }
    }
    bound_ = true;
    // The target starts from the source's value instead of waiting for its next change.
    if (mode != BindingMode::OneWayToSource) CopyToTarget();
}

void DataBinding::UnregisterDataBinding() {
    // Disabling, Reset and destruction may follow one another; after the first call the others
    // find nothing to undo.
    if (!bound_) return;
    bound_ = false;
    if (subscribed_ && subscribedAlive_ && subscribedAlive_()) subscribed_->Remove(sourceHandler_);
    subscribed_ = nullptr;
    subscribedAlive_ = nullptr;
    if (unsubscribeTarget_) {
        // Only while the target lives: its listener list goes with it.
        if (targetView) unsubscribeTarget_();
        unsubscribeTarget_ = nullptr;
    }
}

void DataBinding::OnDestroy() {
    UnregisterDataBinding();
}

void DataBinding::OnSourceChanged(ViewModel::IViewModel*, const std::string& name) {
    if (name == srcName) CopyToTarget();
}

void DataBinding::CopyToTarget() {
    // target_ is a raw pointer to the component behind targetView, so the Ref is tested before the
    // pointer is used.
    if (mode == BindingMode::OneWayToSource || !targetView) return;
    Write(target_, dstProperty_, srcProperty_->get(*source_));
}

void DataBinding::CopyToSource() {
    if (!viewModel()) return;
    Write(source_, srcProperty_, dstProperty_->get(*target_));
}

bool DataBinding::Write(IBindable* to, const PropertyInfo* property, const PropertyValue& value) {
    if (!property || !property->set) {
        engine::Debug::LogError("SetValue property NULL");
        return false;
    }
    // A float 0.5 reaches a String property as "0.5"; the text "abc" does not convert for an Int
    // property, which then keeps its old value.
    const std::optional<PropertyValue> converted = ConvertTo(value, property->type);
    if (!converted) {
        engine::Debug::LogError("Data binding error in: " + gameObject()->name());
        return false;
    }
    property->set(*to, *converted);
    return true;
}

}  // namespace Kelvor::MVVM::Binding

}  // namespace twofold
