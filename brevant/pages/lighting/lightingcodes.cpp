#include "brevant/pages/lighting/lightingcodes.h"

#include "common/serversend.h"

void lighting::Operate(std::int16_t senderId, std::int32_t deviceId, int value) {
    CQMMSG record = IntRecord(senderId, kMsgOperate, {deviceId, value});
    SendToServer(record);
}
