#pragma once

class CDecodeProgress;

// Background work queued on the main window; one task runs per main-loop pass. The producer owns
// the task and cancels it before deleting it.
class CIdleTask {
public:
    virtual ~CIdleTask() = default;
    virtual void Run(CDecodeProgress* progress) = 0;
};
