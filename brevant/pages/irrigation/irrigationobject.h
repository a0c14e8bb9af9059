#pragma once
#include "brevant/core/sink.h"
#include "common/messagesink.h"

// The base of the irrigation data objects: a sink registered with the controller connection for
// the object's whole life, so that notifications to every sink reach it, and the list of windows
// that watch it.
class CIrrigationObject : public CSinkServer, public CMessageSink {
public:
    CIrrigationObject();
    ~CIrrigationObject() override;
    void OnConnectionChanged(int) override {}
};
