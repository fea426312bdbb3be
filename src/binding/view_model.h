#pragma once
// View-model bases: objects that announce by name which property changed, for name-based bindings.
#include <memory>
#include <string>

#include "base/listeners/listener_list.h"
#include "engine/core/component.h"

namespace twofold {

namespace Kelvor::MVVM::ViewModel {

enum class ViewModelType { Component = 0, Data = 1 };

class IViewModel {
  public:
    virtual ~IViewModel() = default;
    virtual void NotifyPropertyChanged(const std::string& propName) = 0;
};

class IModel {
  public:
    virtual ~IModel() = default;
    virtual void NotifyPropertyChanged(const std::string& propName) = 0;
};

// Handlers take the sender and the changed property's name.
using PropertyChangedHandlers = Kelvor::Data::ListenerList<IViewModel*, const std::string&>;

// A view model that is a scene component.
class ComponentViewModel : public engine::Component, public IViewModel {
  public:
    PropertyChangedHandlers PropertyChanged;
    void NotifyPropertyChanged(const std::string& propName) override {
        if (!PropertyChanged.Empty()) PropertyChanged.Invoke(this, propName);
    }
};

// A list item whose properties bindings can follow (collection bindings pick one out of a list).
class ObservableModel : public IModel, public IViewModel {
  public:
    PropertyChangedHandlers PropertyChanged;
    // Expires with the model, so a binding can tell whether the model it followed is still there.
    std::weak_ptr<const int> lifetime() const { return lifetime_; }
    void NotifyPropertyChanged(const std::string& propName) final {
        if (!PropertyChanged.Empty()) PropertyChanged.Invoke(this, propName);
    }

  private:
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

// A view model that is a configuration asset.
class AssetViewModel : public IViewModel {
  public:
    PropertyChangedHandlers PropertyChanged;
    void NotifyPropertyChanged(const std::string& propName) override {
        if (!PropertyChanged.Empty()) PropertyChanged.Invoke(this, propName);
    }
};

}  // namespace Kelvor::MVVM::ViewModel

}  // namespace twofold
