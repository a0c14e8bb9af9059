/*
 * Turns a Winsock error number into a short English sentence. The texts sit in a constant table
 * ordered by code, which WinsockErrorText searches by bisection. LastSocketErrorText fetches the
 * latest socket error from the platform layer and goes through the same lookup. The returned
 * pointers refer to string literals, so callers must not free them and may keep them for the life
 * of the program.
 */
#include "brevant/core/socket/socketqm.h"

#include <algorithm>
#include <iterator>

namespace {
struct ErrorText {
    int code;
    const char* text;
};
// Entries must stay in ascending order of code, because the lookup bisects: one put out of place
// still compiles but can hide itself or its neighbours. Gaps are fine; 10072 to 10090 have no
// entry and get the default text.
constexpr ErrorText kErrorTexts[] = {
    {10004, "Interrupted function call."},
    {10009, "File handle is not valid."},
    {10013, "Permission denied."},
    {10014, "Bad address."},
    {10022, "Invalid argument."},
    {10024, "Too many open files."},
    {10035, "Resource temporarily unavailable."},
    {10036, "Operation now in progress."},
    {10037, "Operation already in progress."},
    {10038, "Socket operation on nonsocket."},
    {10039, "Destination address required."},
    {10040, "Message too long."},
    {10041, "Protocol wrong type for socket."},
    {10042, "Bad protocol option."},
    {10043, "Protocol not supported."},
    {10044, "Socket type not supported."},
    {10045, "Operation not supported."},
    {10046, "Protocol family not supported."},
    {10047, "Address family not supported by protocol family."},
    {10048, "Address already in use."},
    {10049, "Cannot assign requested address."},
    {10050, "Network is down."},
    {10051, "Network is unreachable."},
    {10052, "Network dropped connection on reset."},
    {10053, "Software caused connection abort."},
    {10054, "Connection reset by peer."},
    {10055, "No buffer space available."},
    {10056, "Socket is already connected."},
    {10057, "Socket is not connected."},
    {10058, "Cannot send after socket shutdown."},
    {10059, "Too many references."},
    {10060, "Connection timed out."},
    {10061, "Connection refused."},
    {10062, "Cannot translate name."},
    {10063, "Name too long."},
    {10064, "Host is down."},
    {10065, "No route to host."},
    {10066, "Directory not empty."},
    {10067, "Too many processes."},
    {10068, "User quota exceeded."},
    {10069, "Disk quota exceeded."},
    {10070, "Stale file handle reference."},
    {10071, "Item is remote."},
    {10091, "Network subsystem is unavailable."},
    {10092, "Winsock.dll version out of range."},
    {10093, "Successful WSAStartup not yet performed."},
    {10101, "Graceful shutdown in progress."},
    {10102, "No more results."},
    {10103, "Call has been canceled."},
    {10104, "Procedure call table is invalid."},
    {10105, "Service provider is invalid."},
    {10106, "Service provider failed to initialize."},
    {10107, "System call failure."},
    {10108, "Service not found."},
    {10109, "Class type not found."},
    {10110, "No more results."},
    {10111, "Call was canceled."},
    {10112, "Database query was refused."},
    {11001, "Host not found."},
    {11002, "Nonauthoritative host not found."},
    {11003, "This is a nonrecoverable error."},
    {11004, "Valid name, no data record of requested type."},
    {11005, "QOS receivers."},
    {11006, "QOS senders."},
    {11007, "No QOS senders."},
    {11008, "QOS no receivers."},
    {11009, "QOS request confirmed."},
    {11010, "QOS admission error."},
    {11011, "QOS policy failure."},
    {11012, "QOS bad style."},
    {11013, "QOS bad object."},
    {11014, "QOS traffic control error."},
    {11015, "QOS generic error."},
    {11016, "QOS service type error."},
    {11017, "QOS flowspec error."},
    {11018, "Invalid QOS provider buffer."},
    {11019, "Invalid QOS filter style."},
    {11020, "Invalid QOS filter type."},
    {11021, "Incorrect QOS filter count."},
    {11022, "Invalid QOS object length."},
    {11023, "Incorrect QOS flow count."},
    {11024, "Unrecognized QOS object."},
    {11025, "Invalid QOS policy object."},
    {11026, "Invalid QOS flow descriptor."},
    {11027, "Invalid QOS provider-specific flowspec."},
    {11028, "Invalid QOS provider-specific filterspec."},
    {11029, "Invalid QOS shape discard mode object."},
    {11030, "Invalid QOS shaping rate object."},
    {11031, "Reserved policy QOS element type."},
};
}  // namespace

// The result is not null: a code without an entry, 0 included, gives "Unknown."
const char* WinsockErrorText(int code) {
    // Finds the first entry whose code is not below the one asked for, which need not be a match:
    // 10072 lands on 10091, and 20000 lands on the end.
    auto found = std::lower_bound(std::begin(kErrorTexts), std::end(kErrorTexts), code,
                                  [](const ErrorText& entry, int value) { return entry.code < value; });
    // The end test has to come first, since the end position must not be dereferenced. The
    // equality test then turns away a mere neighbour, so 10072 does not get the text of 10091.
    return found != std::end(kErrorTexts) && found->code == code ? found->text : "Unknown.";
}

const char* LastSocketErrorText(int* code) {
    // Read once and kept, so that the number handed out and the text returned describe the same
    // error.
    int error = platform::LastSocketError();
    // The number is optional: a caller that wants just the text passes null.
    if (code) *code = error;
    return WinsockErrorText(error);
}
