// The host's animate mode: while it is on, setting an animatable parameter records a key at
// the current time instead of changing its constant value.
#pragma once

#include "host/base/max_types.h"

BOOL Animating();
void AnimateOn();
void AnimateOff();

/// Turns animate mode off for the life of the scope and then restores what it was; for code
/// that sets values which must not become keys (defaults of a new object).
class AnimateSuspend {
public:
    AnimateSuspend();
    ~AnimateSuspend();
    AnimateSuspend(const AnimateSuspend&) = delete;
    AnimateSuspend& operator=(const AnimateSuspend&) = delete;

private:
    BOOL wasAnimating_;
};
