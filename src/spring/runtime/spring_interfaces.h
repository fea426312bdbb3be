#pragma once
// What the spring components offer: a spring towards a target, and a velocity kick after which
// the property springs back to where it was.
namespace twofold::Kelvor::Spring::Runtime {

template <class T>
class ISpringTo {
  public:
    virtual ~ISpringTo() = default;
    virtual void SpringTo(T target) = 0;
};

template <class T>
class INudgeable {
  public:
    virtual ~INudgeable() = default;
    virtual void Nudge(T amount) = 0;
};

// Where a spring starts from and where it goes.
template <class T>
struct SpringActiveData {
    T start{};
    T target{};
};

}  // namespace twofold::Kelvor::Spring::Runtime
