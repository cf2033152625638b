#pragma once

#include "host/unknown.h"

/// The classes of the session's three standing objects. A plug-in may add interfaces to them.
inline constexpr ClassID kSessionClass{0x101};
inline constexpr ClassID kWorkspaceClass{0x102};
inline constexpr ClassID kUtilsClass{0x103};

/// The running host. The other interfaces of its object are the host's services.
class ISession : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x101};

  /// The object that holds the application's preferences.
  virtual ITWUnknown* Workspace() const = 0;
  /// The object on which plug-ins offer their facades to each other.
  virtual ITWUnknown* Utils() const = 0;
};

/// Null outside a session.
ISession* GetExecutionContextSession();

namespace host {

/// Makes `session` the answer of `GetExecutionContextSession`. The host and every module have
/// their own copy of that answer, so each sets it when the session begins and clears it at the end.
void BindSession(ISession* session);

/// Ends the process when there is no session or it lacks the service: the host is then unusable.
ITWUnknown& RequireService(InterfaceID interface);

/// A service that every host has. It lives as long as the session.
template <class T>
T& Service() {
  return static_cast<T&>(RequireService(T::kIID));
}

/// A facade of the utilities object, or null.
template <class T>
InterfacePtr<T> QueryUtils() {
  return Query<T>(Service<ISession>().Utils());
}

}  // namespace host
