#include "drivers/panacamdrv/panacamports.h"

#include "common/qmregistry.h"
#include "drivers/panacamdrv/panacamera.h"

namespace {

int Port(const char* name, int fallback) {
    int port = 0;
    CQMRegistry settings(CQMString("Cameras"));
    return settings.ReadInt(CQMString(name), port) && port > 0 && port <= 65535 ? port : fallback;
}

}  // namespace

int PanaRequestPort() { return Port("PanasonicRequestPort", CPanaCamera::kRequestPort); }
int PanaAnswerPort() { return Port("PanasonicAnswerPort", CPanaCamera::kAnswerPort); }
