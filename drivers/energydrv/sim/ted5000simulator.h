#pragma once
#include <deque>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The TED 5000's web server, one connection at a time: it takes HTTP GET requests and answers
// the second, minute and hourly histories ("/history/secondhistory.xml", "minutehistory.xml",
// "hourlyhistory.xml"; "COUNT" entries, newest first) with a History document behind an HTTP
// header; other paths get 404. The answer can be cut into pieces (one leaves per turn of the
// wire), be preceded by stray bytes instead of a header, carry more documents after the
// history, or not come at all.
class Ted5000Simulator : public WireDevice {
public:
    std::string Receive(const std::string& bytes) override;
    std::string Due() override;
    void Disconnected() override;

    struct Request {
        std::string method;
        std::string target;  // path and query
        std::string host;    // the Host header; empty when none came
    };

    // Device state; under the wire's lock.
    std::vector<Request> requests;
    int power = 1520;    // W
    int cost = 18;       // cents an hour
    int voltage = 1203;  // 0.1 V
    bool answering = true;
    bool header = true;      // off: stray bytes stand where the HTTP header would
    int pieces = 1;          // the answer in this many pieces
    std::vector<std::string> extra;  // documents sent after the history in each answer
    int Count(const std::string& path) const;

    // The device's documents.
    static std::string History(const std::string& kind, int count, int power, int cost, int voltage);
    static std::string LiveData(int power, int voltage);
    static std::string UtilitySettings();
    static std::string SystemSettings();
    static std::string LoadProfileConfig();

private:
    std::string Answer(const Request& request) const;

    std::string m_pending;
    std::deque<std::string> m_due;
};

}  // namespace qmtest
