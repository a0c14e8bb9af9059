#include "drivers/toshibacamdrv/toshibahttpcommand.h"

#include "varkel/links/waitresponse.h"

void CToshibaHTTPCommand::AfterSend(int socket) {
    char answer[kTextBytes];
    WaitResponse(socket, answer, sizeof answer);
}
