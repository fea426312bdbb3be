#pragma once
// A copy-on-write list of removable callbacks: adding or removing replaces the whole list, so a
// notification runs over the list as it stood when it began. Removal takes out the most recently
// added equal callback.
#include <atomic>
#include <memory>
#include <vector>

#include "engine/delegate/delegate.h"

namespace Kelvor::Data {

template <class... Args>
class ListenerList {
  public:
    using Callback = engine::Delegate<void(Args...)>;
    using Snapshot = std::shared_ptr<const std::vector<Callback>>;

    ListenerList() : list_(std::make_shared<const std::vector<Callback>>()) {}
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    void Add(const Callback& cb) {
        auto next = std::make_shared<std::vector<Callback>>(*list_.load());
        next->push_back(cb);
        list_.store(Snapshot(std::move(next)));
    }
    bool Remove(const Callback& cb) {
        Snapshot old = list_.load();
        for (size_t i = old->size(); i-- > 0;) {
            if ((*old)[i] == cb) {
                auto next = std::make_shared<std::vector<Callback>>(*old);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_.store(Snapshot(std::move(next)));
                return true;
            }
        }
        return false;
    }
    size_t Count() const { return list_.load()->size(); }
    bool Empty() const { return Count() == 0; }
    void Invoke(Args... args) const {
        Snapshot s = list_.load();
        for (const auto& cb : *s) cb(args...);
    }

  private:
    std::atomic<Snapshot> list_;
};

}  // namespace Kelvor::Data
