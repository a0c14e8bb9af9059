#pragma once
#include <vector>

class CSinkServer;

// An object inside the controller that follows another object's state (a remote following its
// zone): the object it watches tells it what changed, as flag bits the watched object defines,
// with data of the change where it has some. The answer is the watcher's; 0 when not taken.
class CObjectSink {
public:
    CObjectSink() = default;
    CObjectSink(const CObjectSink&) = delete;
    CObjectSink& operator=(const CObjectSink&) = delete;
    // Leaves every object it follows; an object that goes first lets go of its sinks.
    virtual ~CObjectSink();

    virtual int NotifyState(int sender, int flags, void*) { return NotifyState(sender, flags); }
    virtual int NotifyState(int, int) { return 0; }
    virtual int NotifyState(int sender) { return NotifyState(sender, 0, nullptr); }
    // Stops following every object it follows.
    void LeaveAll();

private:
    friend class CSinkServer;
    // The objects it follows (CSinkServer keeps both sides under one lock).
    std::vector<CSinkServer*> m_servers;
};
