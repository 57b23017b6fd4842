// The host's assertion hook: programming errors that ordinary use cannot reach are reported
// here. Tests install their own handler to observe them.
#pragma once

/// Receives the source file name (or a module's own tag, such as "Mat") and line.
using AssertHandler = void (*)(int line, const char* file);

/// Installs `handler` and returns the previous one; null restores the default, which prints
/// the place and stops the program.
AssertHandler SetAssertHandler(AssertHandler handler);

/// Reports a failed assertion through the installed handler.
void AssertionFailed(int line, const char* file);

#define assert1(expr) ((expr) ? (void)0 : AssertionFailed(__LINE__, __FILE__))
#define DbgAssert(expr) assert1(expr)
