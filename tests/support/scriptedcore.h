/*
 * Registers itself as the server host's inner host for as long as it lives, logs what windows
 * send, and lets a test's callback react to it.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "varkel/runtime/serverhost.h"

namespace qmtest {

// Every record a window hands over, as "id sender: ints"; reply, when set, answers it.
class ScriptedCore : public CServerHost::CInnerHost {
public:
    ScriptedCore() { CServerHost::SetInnerHost(this); }
    ~ScriptedCore() override { CServerHost::SetInnerHost(nullptr); }
    bool AnswerInner(CServerClient& client, CQMMSG& record) override {
        std::string line = std::to_string(record.MessageID()) + " " + std::to_string(record.SenderID()) + ":";
        std::int32_t v = 0;
        while (record.GetInt(&v)) line += " " + std::to_string(v);
        // A record 4078 from sender 5 with the ints 1 and 2 is logged as "4078 5: 1 2". It is
        // logged before reply runs, so a callback already finds it in records.
        records.push_back(line);
        if (reply) reply(client, record);
        return true;
    }
    void InnerClientGone(CServerClient*) override {}
    std::vector<std::string> records;
    std::function<void(CServerClient&, CQMMSG&)> reply;
};

}  // namespace qmtest
