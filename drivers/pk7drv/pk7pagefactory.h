#pragma once
#include <memory>

class CPK7BaseWindow;
class CPK7Device;

// The remote's page of that id over its whole screen, or null for an id without one.
std::unique_ptr<CPK7BaseWindow> CreateRemotePage(CPK7Device& device, int pageId, int argument);
