/*
 * Holds the pointer to the current session that service lookups go through, so `BindSession` must
 * come before the first `RequireService`, which otherwise prints the interface's ID and aborts.
 */
#include "host/session.h"

#include <cstdio>
#include <cstdlib>

namespace {

ISession* currentSession = nullptr;

}  // namespace

ISession* GetExecutionContextSession() { return currentSession; }

namespace host {

void BindSession(ISession* session) { currentSession = session; }

ITWUnknown& RequireService(InterfaceID interface) {
  ITWUnknown* service = currentSession ? currentSession->QueryInterface(interface) : nullptr;
  if (!service) {
    std::fprintf(stderr, "error: the host has no service 0x%X\n", static_cast<unsigned>(interface));
    std::abort();
  }
  return *service;
}

}  // namespace host
