#pragma once

// "Restart Network": switches the wireless adapters off and on through the platform's wireless
// configuration library. This platform has none, so it reports that to the status log and
// answers 0 at once.
int RestartWirelessAdapters();
