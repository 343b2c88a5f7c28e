/*
 * Holds the running scope's id, 0 until one is set, and counts out new ids from 1.
 */
#include "runtime/core/Scope.h"

namespace rt {
namespace {
ScopeId g_current = 0;
ScopeId g_next = 1;
}  // namespace

ScopeId Scope::current() { return g_current; }
ScopeId Scope::create() { return g_next++; }
void Scope::setCurrent(ScopeId id) { g_current = id; }

}  // namespace rt
