/*
 * Adds each data object to the server's sinks on construction, if there is a server, and removes
 * it on destruction.
 */
#include "brevant/pages/irrigation/irrigationobject.h"

#include "common/qmserver.h"

CIrrigationObject::CIrrigationObject() {
    CQMServer* server = GetServer();
    if (!server) return;
    if (ID() == kNoID) SetID(server->NextSinkID());
    server->AddSink(this);
}

CIrrigationObject::~CIrrigationObject() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}
