#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Reading an HTTP reply from a connected socket, shared by the media drivers' exchanges, the
// cover-picture fetch and the address-server lookup.

// Whether the reply has ended: the end text arrived (when one is given), the header block and as
// many body bytes as its Content-Length names, or a chunked body's last chunk and trailer.
bool HTTPFindEOF(std::string_view reply, const char* endText);
// Whether the header block (through its last field's CR LF) announces a chunked body.
bool IsChunkedReply(std::string_view head);
// The data of a chunked body (what follows the header block) joined, and the bytes the body took
// through its trailer; false while its last chunk or trailer has not come, or for a size line
// that is no hex number or a chunk not closed by CR LF (nothing then ends it but the peer).
bool JoinChunks(std::string_view body, std::string* joined, std::size_t* used);

// Reads a reply from a connected socket into *reply until it ends (HTTPFindEOF with the end
// text), the peer closes, it holds maxBytes, no byte came for waitMs of the process clock, or stop
// says so. True when it ended or the peer closed; false when the wait ran out, the socket failed or
// it was stopped. It waits in short real slices and never moves the process clock itself.
bool ReadHTTPReply(int socket, const char* endText, std::uint32_t waitMs, int maxBytes, std::string* reply,
                   const std::function<bool()>& stop = {});
