/*
 * Binds three event names to the probe's methods, making them callable by name.
 */
#include "support/AnimationFixture.h"

namespace animation_test {

VONDREL_REGISTER(EventProbe) {
    cls.Method("Dust", &EventProbe::Dust)
        .Method("Land", &EventProbe::Land)
        .Method("HalfSpin", &EventProbe::HalfSpin);
}

}  // namespace animation_test
