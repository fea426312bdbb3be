/*
 * Springs the scale from start to target on enable and clears the spring on disable, both only
 * while activeOnEnable is set.
 */
#include "spring/runtime/spring_to_scale.h"

namespace twofold::Kelvor::Spring::Runtime {

void SpringToScale::StopSpring() {
    if (IESpring) StopCoroutine(IESpring);
    IESpring = {};
}

void SpringToScale::OnEnable() {
    if (!activeOnEnable) return;
    // Must come before SpringTo: a spring at rest starts from the scale it reads.
    transform()->SetLocalScale(activeOnEnableData.start);
    SpringTo(activeOnEnableData.target);
}

void SpringToScale::OnDisable() {
    if (!activeOnEnable) return;
    StopSpring();
    spring().Reset();
}

}  // namespace twofold::Kelvor::Spring::Runtime
