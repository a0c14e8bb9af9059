#pragma once

// Reads a device's answer on the socket into the buffer until its header block ends, the peer
// closes or no byte came for kWaitResponseMs: the bytes read (at most size - 1, the text then
// terminated), 0 when none came.
constexpr int kWaitResponseMs = 10000;
int WaitResponse(int socket, char* buffer, int size);
