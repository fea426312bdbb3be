#pragma once
// The main-thread work queue as a scene service. Enqueue may be called from any thread; the queued
// callbacks run on the main thread once per frame, in the order queued.
#include <functional>

#include "engine/core/component.h"

namespace twofold {

class MainThreadDispatcher : public engine::Component {
  public:
    // The dispatcher of the scene; logs an error and answers null when the scene has none.
    static MainThreadDispatcher* Instance();
    // Queues through the scene's dispatcher; false (and an error line) when there is none.
    static bool Post(std::function<void()> action);

    void Enqueue(std::function<void()> action);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace twofold
