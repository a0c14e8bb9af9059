#include "varkel/audio/audioserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/house/systemcomponent.h"

void CAudioServer::StateChanged(CSystemComponent* component) {
    CCallLog::Record("StateChanged(%d)", component ? component->ID() : 0);
}
