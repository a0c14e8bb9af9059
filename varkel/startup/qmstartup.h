#pragma once

// The three calls with which the gateway runs the core library.
//
// QMStartup loads every plug-in of the drivers folder (QM_DRIVERS, else DRIVERS beside the
// program as installed, else beside the program's folder as built), builds the house of
// QM_ROOT/house.json, starts its links and the client server (varkel/panels/clientserver.h); nonzero on
// success. QMRun runs the idle loop until the program is asked to stop (SIGINT, SIGTERM),
// answering the watchdog's "are you alive" (0x401) to the thread named in the question and
// carrying out between two passes the restart a driver asked for (CSystem::OnSystemExit).
// QMShutDown stops the links, saves the components' data and unloads everything.
int QMStartup();
int QMRun();
void QMShutDown();
