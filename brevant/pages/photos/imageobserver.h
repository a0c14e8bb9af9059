#pragma once
#include "brevant/core/sink.h"

// What waits for a picture of the library: told after every decode attempt of the item it
// watches, whether a picture came or not.
class CImageObserver : public CObjectSink {
public:
    virtual void OnImageReady(int flags) = 0;

    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int, int flags) override {
        OnImageReady(flags);
        return 1;
    }
};
