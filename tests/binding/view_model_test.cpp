/*
 * Checks that NotifyPropertyChanged calls the handlers in PropertyChanged in the order they were
 * added, hands each the sender and the property's name, and does nothing while there are none.
 */
#include "binding/view_model.h"

#include <gtest/gtest.h>

using namespace twofold;  // NOLINT(google-build-using-namespace)

using namespace Kelvor::MVVM::ViewModel;

TEST(ViewModel, NotifiesHandlersInOrderWithSenderAndName) {
    AssetViewModel vm;
    vm.NotifyPropertyChanged("process");  // no handlers: nothing happens
    std::vector<std::string> seen;
    IViewModel* sender = nullptr;
    vm.PropertyChanged.Add(
        PropertyChangedHandlers::Callback::FromCallable([&](IViewModel* s, const std::string& n) {
            sender = s;
            seen.push_back("1:" + n);
        }));
    // Both handlers write to one vector, so the prefixes show who ran first.
    vm.PropertyChanged.Add(PropertyChangedHandlers::Callback::FromCallable(
        [&](IViewModel*, const std::string& n) { seen.push_back("2:" + n); }));
    vm.NotifyPropertyChanged("score");
    EXPECT_EQ(sender, &vm);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:score", "2:score"}));
}
