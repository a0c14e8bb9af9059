#pragma once
#include <cstdint>
#include <string>

#include "tests/support/fakehttpserver.h"

namespace qmtest {

// What the network cameras' web servers share in taking requests and pacing their streams.

// Milliseconds of the steady clock (real time: the streams go out at the camera's own pace).
std::uint64_t SteadyMs();
// The value of a query's or a form's field ("" when it has none).
std::string QueryField(const std::string& query, const std::string& name);
// The picture size of "160x120", "320x240" or "640x480"; false for any other text.
bool StreamSize(const std::string& text, int* width, int* height);
// An empty answer with that status ("404 Not Found"), the link closed after it.
FakeHttpServer::Reply StatusReply(const char* status);

}  // namespace qmtest
