#include "drivers/bkdrv/bkdipclient.h"

#include "drivers/bkdrv/bkdipinterface.h"
#include "varkel/links/bridge.h"

CBKDIPInterface* CBKDIPClient::DIPInterface() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CBKDIPInterface*>(bridge->DeviceInterface()) : nullptr;
}

int CBKDIPClient::Command(std::unique_ptr<CBKDIPMessage> message) const {
    CBKDIPInterface* link = DIPInterface();
    if (!link) return 0;
    link->QueueCommand(std::move(message));
    return 1;
}

int CBKDIPClient::Query(std::unique_ptr<CBKDIPMessage> message) const {
    CBKDIPInterface* link = DIPInterface();
    if (!link) return 0;
    link->QueueQuery(std::move(message));
    return 1;
}

int CBKDIPClient::ReplaceCommand(std::unique_ptr<CBKDIPMessage> message) const {
    CBKDIPInterface* link = DIPInterface();
    if (!link) return 0;
    link->ReplaceCommand(std::move(message));
    return 1;
}
