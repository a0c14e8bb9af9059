#pragma once

class CKorbixI;
class CSystemComponent;

// A conversation on the bus: Start runs on the comm thread and owns the link while it sends and
// waits; after a true Start, Tick runs once on the idle pass, where results reach the clients.
class CKORBIXProc {
public:
    virtual ~CKORBIXProc() = default;
    virtual bool Start(CKorbixI*) { return true; }
    virtual void Tick(CKorbixI*) {}
    // Whether this is a job for the component, so that it queues no second one.
    virtual bool IsFor(CSystemComponent*) { return false; }
};
