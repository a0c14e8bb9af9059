#pragma once
#include <string>

class CGeneralCommThread;

// Sends one request text on the socket, ended with CR LF (added when the text lacks it), and
// counts it on the thread's statistics: nonzero when every byte went out.
int SendURL(CGeneralCommThread* thread, int socket, const std::string& text);
// The request as a trace may show it: the credentials of every Authorization line masked.
std::string MaskedRequest(const std::string& text);
