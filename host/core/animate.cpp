#include "host/core/animate.h"

namespace {

BOOL animating = FALSE;

} // namespace

BOOL Animating() {
    return animating;
}

void AnimateOn() {
    animating = TRUE;
}

void AnimateOff() {
    animating = FALSE;
}

AnimateSuspend::AnimateSuspend() : wasAnimating_(animating) {
    animating = FALSE;
}

AnimateSuspend::~AnimateSuspend() {
    animating = wasAnimating_;
}
