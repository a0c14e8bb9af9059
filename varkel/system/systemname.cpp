// The system's name: the host's name, as the panels and devices see it.
#include <unistd.h>

#include "varkel/system/system.h"

CQMString CSystem::SystemName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return CQMString("System");
    return CQMString(name);
}
