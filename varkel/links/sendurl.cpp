#include "varkel/links/sendurl.h"

#include "platform/tcpsocket.h"
#include "varkel/links/generalcommthread.h"

int SendURL(CGeneralCommThread* thread, int socket, const std::string& text) {
    std::string line = text;
    if (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) line += "\r\n";
    const int n = static_cast<int>(line.size());
    if (socket < 0 || platform::SocketSend(socket, line.data(), n) != n) {
        if (thread) thread->AddNSendErrors(1);
        return 0;
    }
    if (thread) {
        thread->AddNSends(1);
        thread->AddNBytesSent(n);
    }
    return 1;
}

std::string MaskedRequest(const std::string& text) {
    static const std::string kField = "Authorization:";
    std::string masked = text;
    for (std::size_t at = masked.find(kField); at != std::string::npos; at = masked.find(kField, at + 1)) {
        std::size_t value = at + kField.size();
        const std::size_t end = masked.find("\r\n", value);
        // "Basic" stays, so the trace shows the kind of login.
        const std::size_t scheme = masked.find_first_not_of(' ', value);
        if (scheme != std::string::npos && masked.compare(scheme, 6, "Basic ") == 0) value = scheme + 6;
        masked.replace(value, (end == std::string::npos ? masked.size() : end) - value, "****");
    }
    return masked;
}
