#pragma once

namespace cli {

/// From now on Ctrl-C, a request to terminate and the loss of the terminal do not end the process
/// but are remembered, so that the running work can stop and clean up.
void CatchInterruptions();
bool WasInterrupted();

}  // namespace cli
