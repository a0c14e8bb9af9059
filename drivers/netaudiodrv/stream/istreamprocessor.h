#pragma once

// What a service asks of its stream processor, the two threads that fetch and play its audio:
// start them in a source mode of the MP3 source (3000 playlist items, 3001 a live station), stop
// them, and whether they run.
class IStreamProcessor {
public:
    virtual ~IStreamProcessor() = default;
    virtual void Start(int mode) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};
