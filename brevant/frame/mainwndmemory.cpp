#include "brevant/frame/mainwnd.h"
#include "platform/availablememory.h"

std::uint64_t CMainWnd::GetFreeMemory() const { return platform::AvailablePhysicalMemory(); }
