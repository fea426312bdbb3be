#pragma once
// Ties one named property of a view model (the source) to one named property of a component (the
// target), both found by name in their property tables. OneWay copies the source into the target
// when it binds and at each change notification of that property; TwoWay also copies the target back when its
// named change event fires; OneWayToSource does only the latter. A name that is not in a table is
// a log line and leaves the binding unbound, never a crash.
//
//   auto* b = go->AddComponent<DataBinding>();
//   b->componentViewModel = loading; b->srcName = "process";
//   b->targetView = panel;           b->dstName = "process";
#include <functional>
#include <memory>
#include <string>

#include "binding/property_table.h"
#include "binding/view_model.h"
#include "engine/core/component.h"

namespace twofold {

namespace Kelvor::MVVM::Binding {

enum class BindingMode { OneWay = 0, TwoWay = 1, OneWayToSource = 2 };

class DataBindingBase : public engine::Component {
  public:
    virtual bool IsBound() const = 0;
    virtual void RegisterDataBinding() = 0;
    virtual void UnregisterDataBinding() = 0;
    void OnEnable() override { RegisterDataBinding(); }
    void OnDisable() override { UnregisterDataBinding(); }
};

class DataBinding : public DataBindingBase {
  public:
    ViewModel::ViewModelType sourceType = ViewModel::ViewModelType::Component;
    BindingMode mode = BindingMode::OneWay;
    std::string srcName;
    std::string dstName;
    engine::Ref<engine::Component> targetView;  // must be bindable
    std::string dstChangedEventName;            // for TwoWay and OneWayToSource
    engine::Ref<ViewModel::ComponentViewModel> componentViewModel;
    ViewModel::AssetViewModel* dataViewModel = nullptr;  // outlives the binding

    virtual ViewModel::IViewModel* viewModel() const;
    bool IsBound() const override { return bound_; }
    void RegisterDataBinding() override;
    void UnregisterDataBinding() override;
    void OnDestroy() override;

  protected:
    // Forgets the looked-up ends, so the next registration looks them up on a new source.
    void Reset();

  private:
    bool Connect();
    void OnSourceChanged(ViewModel::IViewModel* sender, const std::string& name);
    void CopyToTarget();
    void CopyToSource();
    bool Write(IBindable* to, const PropertyInfo* property, const PropertyValue& value);

    bool connected_ = false;
    bool bound_ = false;
    IBindable* source_ = nullptr;
    IBindable* target_ = nullptr;
    const PropertyInfo* srcProperty_ = nullptr;
    const PropertyInfo* dstProperty_ = nullptr;
    engine::Delegate<void(ViewModel::IViewModel*, const std::string&)> sourceHandler_;
    std::function<void()> unsubscribeTarget_;
    // The list the source handler went into, and whether it still exists.
    ViewModel::PropertyChangedHandlers* subscribed_ = nullptr;
    std::function<bool()> subscribedAlive_;
};

}  // namespace Kelvor::MVVM::Binding

}  // namespace twofold
