#include "drivers/kevadrv/r47zone.h"

#include "drivers/kevadrv/kevatypes.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/house/eventserver.h"

void CR47Zone::RegisterEventServer() {
    for (int event = 2240; event <= 2244; ++event) CEventServer::CheckEvent(ID(), event, kKevaEventFamily, 0);
    CAudioZoneCtlr* controller = Controller();
    std::vector<int> commands = {1324, 1336, 1325, 1326, 1327, 1328, 1329, 1330, 1338};
    if (controller && controller->BassMin() < controller->BassMax()) commands.push_back(1414);
    if (controller && controller->TrebleMin() < controller->TrebleMax()) commands.push_back(1413);
    for (int command : {1331, 1332, 1605, 1333}) commands.push_back(command);
    for (int command : commands) CEventServer::CheckCommand(ID(), command, kKevaEventFamily, 1);
    CEventServer::CheckCondition(ID(), 3701, kKevaEventFamily);
    CVolumeControl::RegisterEventServer();
}
