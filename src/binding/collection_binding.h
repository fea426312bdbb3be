#pragma once
// Binding to one model picked out of a list: CollectionItemSourceViewModel picks the model at
// `index` of the list named `scrCollection` on its view model (and picks again when the view
// model announces that list changed); CollectionBinding then binds one named property of that
// model as DataBinding binds a view model's.
#include <string>

#include "binding/data_binding.h"
#include "binding/view_model.h"

namespace twofold {

namespace Kelvor::MVVM::Binding {

class CollectionItemSourceViewModel : public ViewModel::ComponentViewModel {
  public:
    ViewModel::ViewModelType sourceType = ViewModel::ViewModelType::Component;
    engine::Ref<ViewModel::ComponentViewModel> componentViewModel;
    ViewModel::AssetViewModel* dataViewModel = nullptr;
    std::string scrCollection;
    int32_t index = 0;
    Data::ListenerList<> OnRegister;    // after each pick
    Data::ListenerList<> OnUnRegister;  // when put away

    ViewModel::IViewModel* viewModel() const;
    ViewModel::ObservableModel* model() const { return model_; }

    void RegisterDataBinding();
    void UnregisterDataBinding();
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnSourceChanged(ViewModel::IViewModel* sender, const std::string& name);
    ViewModel::ObservableModel* model_ = nullptr;
    engine::Delegate<void(ViewModel::IViewModel*, const std::string&)> listHandler_;
};

class CollectionBinding : public DataBinding {
  public:
    engine::Ref<CollectionItemSourceViewModel> itemSource;

    ViewModel::IViewModel* viewModel() const override;
    void RegisterDataBinding() override;
    void OnDestroy() override;

  private:
    void OnPicked();
    engine::Delegate<void()> pickedHandler_;
    bool following_ = false;
};

}  // namespace Kelvor::MVVM::Binding

}  // namespace twofold
