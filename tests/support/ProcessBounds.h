#pragma once

// For tests that start the built programs: where they are, and how long to
// wait for them (or for anything else a test awaits: a thread, a socket, a
// signal). A bound is only reached when the program is wrong; it grows with
// PULTRANE_TEST_WAIT_SCALE, which sanitizer builds set larger.

#include <QString>
#include <QtGlobal>

inline QString buildDir() { return qEnvironmentVariable("PULTRANE_BUILD_DIR"); }

// A bound of `ms` milliseconds for this build.
inline int bound(int ms)
{
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("PULTRANE_TEST_WAIT_SCALE", &ok);
    return ok && scale > 1 ? ms * scale : ms;
}
