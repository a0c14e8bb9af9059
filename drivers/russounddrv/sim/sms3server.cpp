#include "drivers/russounddrv/sim/sms3server.h"

#include <algorithm>
#include <cctype>

namespace qmtest {

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
}  // namespace

std::string SMS3Server::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (std::size_t end; (end = m_pending.find(kEnd)) != std::string::npos;) {
        const std::string document = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        documents.push_back(document);
        commands.push_back(ValueOf(document, "Command"));
        const std::string answer = Answer(document);
        if (answer.empty()) continue;
        out += aheadOfNextAnswer + answer;
        aheadOfNextAnswer.clear();
    }
    return out;
}

std::string SMS3Server::Answer(const std::string& document) {
    if (Lower(ValueOf(document, "Command")) != "sendquery" || ValueOf(document, "quantity") != "0") return {};
    const std::string type = ValueOf(document, "Type");
    int total = -1;
    if (Lower(type) == "searchall") total = tracks;
    if (Lower(type) == "themes") total = playlists;
    if (total < 0) return {};
    return Frame("<QueryData>\r\n<Type>" + type + "</Type>\r\n<TotalEntries>" + std::to_string(total) +
                 "</TotalEntries>\r\n</QueryData>\r\n");
}

std::string SMS3Server::Frame(const std::string& body) {
    return "<?xml version=\"1.0\"?>\r\n" + body + std::string(1, kEnd);
}

std::string SMS3Server::Status(int stream, const std::string& state) {
    return Frame("<MediaServerStatus>\r\n<Stream" + std::to_string(stream) + ">\r\n<Stream>" + std::to_string(stream) +
                 "</Stream>\r\n<State>" + state + "</State>\r\n</Stream" + std::to_string(stream) +
                 ">\r\n</MediaServerStatus>\r\n");
}

std::string SMS3Server::ValueOf(const std::string& document, const std::string& tag) {
    const std::string lower = Lower(document);
    const std::string open = "<" + Lower(tag) + ">";
    const std::size_t start = lower.find(open);
    if (start == std::string::npos) return {};
    const std::size_t from = start + open.size();
    const std::size_t end = lower.find("</" + Lower(tag) + ">", from);
    return end == std::string::npos ? std::string() : document.substr(from, end - from);
}

}  // namespace qmtest
