/*
 * Copies a device's HTTP answer into the caller's buffer, with one byte kept back for the
 * terminating NUL.
 */
#include "varkel/links/waitresponse.h"

#include <cstring>
#include <string>

#include "common/httpreply.h"

int WaitResponse(int socket, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    std::string reply;
    ReadHTTPReply(socket, "\r\n\r\n", kWaitResponseMs, size - 1, &reply);
    std::memcpy(buffer, reply.data(), reply.size());
    buffer[reply.size()] = '\0';
    return static_cast<int>(reply.size());
}
