/*
 * Wraps the device records shared by the lighting controls, pairing each subscription with the
 * sink's place in the server's registry.
 */
#include "brevant/pages/lighting/lightingcodes.h"

#include "common/messagesink.h"
#include "common/serversend.h"

void lighting::Operate(std::int16_t senderId, std::int32_t deviceId, int value) {
    CQMMSG record = IntRecord(senderId, kMsgOperate, {deviceId, value});
    SendToServer(record);
}

void lighting::SubscribeDevice(CMessageSink* sink, std::int32_t deviceId, bool askValue) {
    CQMServer* server = GetServer();
    if (!server) return;
    // The sink is registered before anything is sent, so an answer can reach it.
    server->AddSink(sink);
    CQMMSG subscribe = IntRecord(sink->ID(), kMsgSubscribeDevice, {deviceId, sink->ID()});
    server->Send(&subscribe);
    if (!askValue) return;
    CQMMSG ask = IntRecord(sink->ID(), kMsgValueRequest, {deviceId});
    server->Send(&ask);
}

void lighting::UnsubscribeDevice(CMessageSink* sink) {
    CQMServer* server = GetServer();
    if (!server) return;
    // The record goes out before the sink leaves the registry. Without a server neither step
    // happens.
    CQMMSG record = IntRecord(sink->ID(), kMsgUnsubscribeDevice, {sink->ID()});
    server->Send(&record);
    server->RemoveSink(sink);
}
