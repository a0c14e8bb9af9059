#pragma once

// The three calls with which the gateway runs the core library.
//
// QMStartup loads every plug-in of the drivers folder (QM_DRIVERS, else DRIVERS beside the
// program's folder), builds the house of QM_ROOT/house.json and starts its links; nonzero on
// success. QMRun runs the idle loop until the program is asked to stop (SIGINT, SIGTERM).
// QMShutDown stops the links, saves the components' data and unloads everything.
int QMStartup();
int QMRun();
void QMShutDown();
