#pragma once

// The power manager's "reboot" system power state. This machine never restarts: the request is
// a line of QM_ROOT/run/power.log and of the debug output.
void RequestReboot();
