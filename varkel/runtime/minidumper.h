#pragma once

// The core's crash-dump object: while it lives, a fatal fault of the process is reported (the
// address, the build) and the process ends with -1.
class CMiniDumper {
public:
    CMiniDumper();
    CMiniDumper(const CMiniDumper&) = delete;
    CMiniDumper& operator=(const CMiniDumper&) = delete;
};
