#pragma once
// Springs the object's local scale. With activeOnEnable set it springs from
// activeOnEnableData.start to .target each time it becomes active (a pop-in), and stops and
// resets when it goes inactive. A new SpringTo stops only the spring routine, so a nudge that is
// running carries on.
#include "engine/math/vector.h"
#include "spring/runtime/base_spring_behaviour.h"
#include "spring/runtime/spring_interfaces.h"
#include "spring/spring_vector.h"

namespace twofold::Kelvor::Spring::Runtime {

class SpringToScale final : public SpringBehaviourOf<engine::Vector3, SpringVector3>,
                            public ISpringTo<engine::Vector3>,
                            public INudgeable<engine::Vector3> {
  public:
    bool activeOnEnable = false;
    SpringActiveData<engine::Vector3> activeOnEnableData{engine::Vector3::Zero(), engine::Vector3::One()};

    void SpringTo(engine::Vector3 target) override { StartSpringTo(target); }
    void Nudge(engine::Vector3 amount) override { StartNudge(amount); }
    // Stops the spring routine and leaves the scale where it is.
    void StopSpring();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    engine::Vector3 ReadProperty() const override { return transform()->localScale(); }
    void WriteProperty(engine::Vector3 value) override { transform()->SetLocalScale(value); }
    void StopForSpringTo() override { StopSpring(); }
};

}  // namespace twofold::Kelvor::Spring::Runtime
