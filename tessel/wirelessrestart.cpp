#include "tessel/wirelessrestart.h"

#include "tessel/tesselwnd.h"

int RestartWirelessAdapters() {
    CTesselWnd::AddStatusLine(CQMString("ERROR: Can't LoadLibrary()"));
    return 0;
}
