#pragma once

// The request to stop a running program: SIGINT or SIGTERM, or a call of RequestStop.
namespace platform {

void InstallStopSignals();
bool StopRequested();
void RequestStop();
void ClearStopRequest();

}  // namespace platform
