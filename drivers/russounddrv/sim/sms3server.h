// Simulated device: a Russound SMS3 media server on a loopback TCP port. It takes XML documents
// each ended by the byte 17 hex, keeps every one, and answers the count queries ("sendquery" with
// "quantity" 0 and "Type" "searchall" or "themes") with the library's totals. It sends status
// documents when told, can put a document ahead of its next answer, fall silent (the wire's
// answering switch) or drop the connection (the wire's).
#pragma once
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

class SMS3Server : public WireDevice {
public:
    static constexpr char kEnd = 0x17;

    int tracks = 120;
    int playlists = 3;
    // Every document taken, as it came without its end byte, and its "Command" value.
    std::vector<std::string> documents;
    std::vector<std::string> commands;
    // Sent once, just before the next answer.
    std::string aheadOfNextAnswer;

    std::string Receive(const std::string& bytes) override;
    void Disconnected() override { m_pending.clear(); }

    // A document as the server frames it: the declaration, the body, the end byte.
    static std::string Frame(const std::string& body);
    // A status document for one stream.
    static std::string Status(int stream, const std::string& state);
    // The value of the first element named tag (any case) in a document, or "" without one.
    static std::string ValueOf(const std::string& document, const std::string& tag);

private:
    std::string Answer(const std::string& document);

    std::string m_pending;
};

}  // namespace qmtest
