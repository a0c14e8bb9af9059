#pragma once

// An object inside the controller that follows another object's state (a remote following its
// zone): the object it watches tells it what changed, as flag bits the watched object defines,
// with data of the change where it has some. The answer is the watcher's; 0 when not taken.
class CObjectSink {
public:
    virtual ~CObjectSink() = default;

    virtual int NotifyState(int sender, int flags, void*) { return NotifyState(sender, flags); }
    virtual int NotifyState(int, int) { return 0; }
    virtual int NotifyState(int sender) { return NotifyState(sender, 0, nullptr); }
};
