#include "drivers/energydrv/sim/ted5000simulator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace qmtest {

namespace {

std::string Element(const std::string& name, const std::string& text) { return "<" + name + ">" + text + "</" + name + ">"; }

std::string Field(const std::string& name, int value) { return Element(name, std::to_string(value)); }

// The history of a path, and the element name of its entries.
struct HistoryPath {
    const char* path;
    const char* kind;
};
constexpr HistoryPath kHistories[] = {{"/history/secondhistory.xml", "SECOND"},
                                      {"/history/minutehistory.xml", "MINUTE"},
                                      {"/history/hourlyhistory.xml", "HOUR"}};

std::string HeaderValue(const std::string& head, const std::string& name) {
    for (std::size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2)) {
        const std::size_t colon = head.find(':', at + 2);
        const std::size_t end = head.find("\r\n", at + 2);
        if (colon == std::string::npos || colon > end) continue;
        std::string key = head.substr(at + 2, colon - at - 2);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        if (key != name) continue;
        std::string value = head.substr(colon + 1, end - colon - 1);
        value.erase(0, value.find_first_not_of(' '));
        return value;
    }
    return {};
}

}  // namespace

std::string Ted5000Simulator::History(const std::string& kind, int count, int power, int cost, int voltage) {
    std::string entries;
    for (int i = 0; i < count; ++i) {
        char date[32];
        std::snprintf(date, sizeof date, "12/17/2026 11:05:%02d", 59 - i);
        std::string entry = Field("MTU", 0) + Element("DATE", date) + Field("POWER", power) + Field("COST", cost);
        if (kind == "SECOND" || kind == "MINUTE")
            entry += Field("VOLTAGE", voltage);
        else
            entry += Field("VMIN", voltage - 12) + Field("VMAX", voltage + 9);
        if (kind == "DAY" || kind == "MONTH")
            entry += Field("PMIN", power / 2) + Field("PMAX", power * 2) + Field("CMIN", cost / 2) + Field("CMAX", cost * 2);
        entries += Element(kind, entry);
    }
    return Element("History", entries);
}

std::string Ted5000Simulator::LiveData(int power, int voltage) {
    return Element("LiveData", Element("Voltage", Element("Total", Field("VoltageNow", voltage))) +
                                   Element("Power", Element("Total", Field("PowerNow", power))));
}

std::string Ted5000Simulator::UtilitySettings() {
    return Element("UtilitySettings", Field("MeterReadDate", 15) + Field("CurrentRate", 1200));
}

std::string Ted5000Simulator::SystemSettings() {
    return Element("SystemSettings", Element("Configuration", Field("NumberMTU", 1) + Field("NumberDisplays", 1)));
}

std::string Ted5000Simulator::LoadProfileConfig() {
    return Element("LoadProfileConfig", Field("Enabled", 0));
}

std::string Ted5000Simulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (std::size_t end = m_pending.find("\r\n\r\n"); end != std::string::npos; end = m_pending.find("\r\n\r\n")) {
        const std::string head = m_pending.substr(0, end + 2);
        m_pending.erase(0, end + 4);
        const std::size_t space = head.find(' ');
        const std::size_t space2 = head.find(' ', space == std::string::npos ? 0 : space + 1);
        if (space == std::string::npos || space2 == std::string::npos) continue;
        Request request{head.substr(0, space), head.substr(space + 1, space2 - space - 1), HeaderValue(head, "host")};
        requests.push_back(request);
        if (!answering) continue;
        const std::string answer = Answer(request);
        const int n = std::max(1, pieces);
        const std::size_t size = (answer.size() + n - 1) / n;
        for (std::size_t at = 0; at < answer.size(); at += size) m_due.push_back(answer.substr(at, size));
    }
    return Due();
}

std::string Ted5000Simulator::Due() {
    if (m_due.empty()) return {};
    std::string next = m_due.front();
    m_due.pop_front();
    return next;
}

void Ted5000Simulator::Disconnected() {
    m_pending.clear();
    m_due.clear();
}

std::string Ted5000Simulator::Answer(const Request& request) const {
    const std::string path = request.target.substr(0, request.target.find('?'));
    const auto* history = std::find_if(std::begin(kHistories), std::end(kHistories),
                                       [&](const HistoryPath& h) { return path == h.path; });
    if (request.method != "GET" || history == std::end(kHistories))
        return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    int count = 10;
    const std::size_t query = request.target.find("COUNT=");
    if (query != std::string::npos) count = std::clamp(std::atoi(request.target.c_str() + query + 6), 1, 100);
    std::string body = "<?xml version=\"1.0\"?>\n" + History(history->kind, count, power, cost, voltage);
    for (const std::string& document : extra) body += "\n" + document;
    if (!header) return "\x17\x03garbage " + body;
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

int Ted5000Simulator::Count(const std::string& path) const {
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const Request& r) {
        return r.target.compare(0, path.size(), path) == 0;
    }));
}

}  // namespace qmtest
