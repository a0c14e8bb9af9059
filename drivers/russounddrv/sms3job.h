#pragma once

class CSMS3Interface;

// Work the media-server link runs on its socket between documents, one at a time.
class CSMS3Job {
public:
    virtual ~CSMS3Job() = default;
    // 0 when the connection failed on the way.
    virtual int DoProc(CSMS3Interface& port, int socket) = 0;
};

// Reads the server's track and playlist totals; a change of either makes the browse lists stale.
class CSMS3PingDBCounts : public CSMS3Job {
public:
    int DoProc(CSMS3Interface& port, int socket) override;
};
