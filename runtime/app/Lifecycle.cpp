/*
 * Holds one process-wide exit request: the first is traced, each one quits the loop, and the last
 * code given stands until reset() clears both.
 */
#include "runtime/app/Lifecycle.h"

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"

namespace rt {
namespace {
bool gRequested = false;
int gCode = 0;
}  // namespace

void Lifecycle::requestExit(int code) {
    if (!gRequested) trace("exit requested");
    gRequested = true;
    gCode = code;
    Loop::instance().quit();
}

bool Lifecycle::exitRequested() { return gRequested; }
int Lifecycle::exitCode() { return gCode; }

void Lifecycle::reset() {
    gRequested = false;
    gCode = 0;
}

}  // namespace rt
