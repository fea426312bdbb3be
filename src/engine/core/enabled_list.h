#pragma once
// Enabled components in the order they were enabled, for a frame's walk. A component disabled
// during a walk leaves a hole (the walk goes on over the same vector); holes are squeezed out
// between walks.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class Component;

class EnabledList {
  public:
    void Add(Component* component) { items_.push_back(component); }
    void Remove(Component* component) {
        // The newest are disabled soonest (popups, effects): look from the back.
        auto it = std::find(items_.rbegin(), items_.rend(), component);
        if (it == items_.rend()) return;
        *it = nullptr;
        ++holes_;
    }
    // Squeezes the holes out once they are many and most of the list.
    void Compact() {
        if (holes_ > 64 && holes_ * 2 > items_.size()) {
            std::erase(items_, nullptr);
            holes_ = 0;
        }
    }
    void Clear() {
        items_.clear();
        holes_ = 0;
    }
    // Walks the components there are now (those added meanwhile wait for the next walk).
    template <class F>
    void ForEach(F&& f) const {
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i)
            if (Component* c = items_[i]) f(*c);
    }

  private:
    std::vector<Component*> items_;
    size_t holes_ = 0;
};

}  // namespace engine
