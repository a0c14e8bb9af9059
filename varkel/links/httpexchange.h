#pragma once
#include <atomic>
#include <cstdint>

#include "common/httpreply.h"
#include "common/qmstring.h"
#include "platform/socket.h"
#include "varkel/runtime/htmlpage.h"

// One HTTP exchange as the media drivers make it: their request bytes go out exactly as given,
// with the text's terminating NUL (a request line without a host is theirs to send), and the
// whole reply comes back as a page.
struct CHTTPSettings {
    // How long the connection may take, and the reply wait per unit of the exchange's value,
    // both on the process clock.
    std::uint32_t connectMs = 5000;
    std::uint32_t replyMsPerUnit = 1000;
    // The most a page holds; a longer reply is cut there.
    int maxPageBytes = 4 * 1024 * 1024;
};
CHTTPSettings& HTTPSettings();

// Connects to the address text's host ("a.b.c.d" or "a.b.c.d:p", whose port wins over the one
// given), sends the request and reads until the reply ends, the server closes, the page is full
// or the wait (value times the setting's unit, with no byte) is over. The page of what came,
// which the caller deletes, or null when nothing came; a chunked body comes joined, after the
// header block as it came.
CHTMLPage* DoHTTPExchange(const CQMString& address, const char* request, const char* endText, int value, int port);

// The same exchange on a connection already open, which stays open: sends the request (without
// a NUL, as more requests or a stream follow on the link) and reads the reply through the end
// text and nothing beyond it, so that what follows stays on the socket for its reader. Waits at
// most value times the setting's unit with no byte. The page of what came (deleted by the
// caller), or null when the send failed or the end text never came.
CHTMLPage* DoHTTPExchangeSocket(int socket, const char* request, const char* endText, int value);

// Connects a new TCP socket to the address within ms of real time, giving up as soon as the stop
// flag (may be null) is set, so that a thread asked to end is not held by a host that does not
// answer. True when connected; the socket is then non-blocking, and the caller closes it either way.
bool AsyncConnect(int socket, const platform::SocketAddress& address, const std::atomic<bool>* stop, std::uint32_t ms);
