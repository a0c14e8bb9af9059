#include "varkel/audioserver.h"
#include "varkel/calllog.h"
#include "varkel/systemcomponent.h"

void CAudioServer::StateChanged(CSystemComponent* component) {
    CCallLog::Record("StateChanged(%d)", component ? component->ID() : 0);
}
