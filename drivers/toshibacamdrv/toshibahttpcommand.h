#pragma once
#include <string>

#include "varkel/displays/camerahttpcommand.h"

// A request of the IK-WB21A or IK-WB15A: sent on its own connection, whose answer header is read
// before the connection closes, as the camera's web viewer does.
class CToshibaHTTPCommand : public CCameraHTTPCommand {
public:
    using CCameraHTTPCommand::CCameraHTTPCommand;

protected:
    void AfterSend(int socket) override;
};
