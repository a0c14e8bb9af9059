#pragma once
#include <memory>
#include <string_view>

#include "drivers/bkdrv/bkdipmessage.h"
#include "varkel/links/bridgeclient.h"

class CBKDIPInterface;

// A component on the B&K DIP link: it sees every message the link receives, and queues its own
// messages through the link of its bridge.
class CBKDIPClient : public CBridgeClient {
public:
    // A received message: its address, command letter and body (between the command's "," and
    // the ";").
    virtual void HandleDIPReply(int address, char command, std::string_view body) = 0;

    // The link of the bridge, or null.
    CBKDIPInterface* DIPInterface() const;
    // Queue a message as a command or as a query; without a link it is dropped (0).
    int Command(std::unique_ptr<CBKDIPMessage> message) const;
    int Query(std::unique_ptr<CBKDIPMessage> message) const;
    // A command that first removes the queued commands with its key.
    int ReplaceCommand(std::unique_ptr<CBKDIPMessage> message) const;
    int Command(std::string_view text) const { return Command(std::make_unique<CBKDIPMessage>(text)); }
    int Query(std::string_view text) const { return Query(std::make_unique<CBKDIPMessage>(text)); }
};
