#include "varkel/audioserver.h"

CAudioServer* CAudioServer::Instance() {
    static CAudioServer server;
    return &server;
}
