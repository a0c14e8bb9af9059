#include "drivers/videostormdrv/videostormzone.h"

#include "drivers/videostormdrv/videostormmodels.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/house/eventserver.h"

void CVideoStormZone::RegisterEventServer() {
    for (int event = 2240; event <= 2244; ++event) CEventServer::CheckEvent(ID(), event, 10, 0);
    const int type = Controller() ? Controller()->ComponentType() : 0;
    if (videostorm::IsCMX(type)) {
        if (type != videostorm::kCMX1616V)
            for (int command : {1324, 1336, 1325, 1326, 1327, 1328, 1329, 1330, 1338})
                CEventServer::CheckCommand(ID(), command, 10, 1);
        CEventServer::CheckCommand(ID(), 1332, 10, 1);
    }
    CEventServer::CheckCommand(ID(), 1605, 10, 1);
    CEventServer::CheckCommand(ID(), 1333, 10, 1);
    CEventServer::CheckCondition(ID(), 3701, 10);
}
