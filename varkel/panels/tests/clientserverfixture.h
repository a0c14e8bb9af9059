#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmregistry.h"
#include "common/qmserver.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "tests/support/controllerlogin.h"
#include "tests/support/loopback.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "tests/support/wirerecord.h"
#include "varkel/panels/clientserver.h"
#include "varkel/system/system.h"

namespace clientservertest {

inline const std::string kPassword = "front door";

// A client written by hand: greets, sends bytes, reads records, sees the link close.
class RawClient {
public:
    explicit RawClient(std::uint16_t port) {
        m_hSocket = platform::OpenStreamSocket();
        if (!platform::ConnectSocket(m_hSocket, platform::MakeSocketAddress(127, 0, 0, 1, port))) {
            platform::CloseSocketHandle(m_hSocket);
            m_hSocket = platform::kNoSocket;
        }
        if (m_hSocket != platform::kNoSocket) platform::SetSocketNonBlocking(m_hSocket, true);
    }
    ~RawClient() {
        if (m_hSocket != platform::kNoSocket) platform::CloseSocketHandle(m_hSocket);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return m_hSocket != platform::kNoSocket; }
    void SendBytes(const std::vector<std::uint8_t>& bytes) {
        platform::SendOnSocket(m_hSocket, bytes.data(), static_cast<int>(bytes.size()));
    }
    void Greet() { SendBytes(std::vector<std::uint8_t>(CClientLink::kGreeting, CClientLink::kGreeting + 21)); }
    void SendRecord(const qmtest::WireRecord& record) { SendBytes(record.Bytes()); }

    // The next record of one of these ids (others are passed over); none when the link closed
    // first or nothing came in real time.
    std::optional<qmtest::WireRecord> Next(std::vector<std::int16_t> messageIds) {
        std::optional<qmtest::WireRecord> found;
        qmtest::WaitUntil([&] {
            while (!found && TakeOne(found, messageIds)) {}
            return found.has_value() || !Read();
        }, 5000);
        return found;
    }
    // The controller ended the link.
    bool Closed() {
        return qmtest::WaitUntil([&] { return !Read(); }, 5000);
    }

    // Greets and logs in with the challenge, as a panel's connection does.
    bool LogIn(const std::string& password, const std::string& user = "Local Config", int clientType = 0) {
        Greet();
        SendRecord({3, 14, {}});
        auto challenge = Next({15});
        if (!challenge) return false;
        const auto bytes = challenge->Bytes();
        CQMMSG reply(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
        CQMString text;
        reply.GetString(text);
        text.ConvertTochar();
        SendRecord(Login(static_cast<const char*>(text), password, user, clientType));
        auto answer = Next({28, 13});
        return answer && answer->messageId == 28;
    }
    static qmtest::WireRecord Login(const std::string& challenge, const std::string& password, const std::string& user,
                                    int clientType) {
        CQMMSG login(4, 27);
        login.PutInt(369);
        login.PutInt(clientType);
        login.PutString(CQMString(user.c_str()));
        login.PutInt(16);
        const auto response = qmtest::ExpectedLoginResponse(challenge, password);
        login.PutData(response.data(), 16);
        login.PutInt(12);
        return qmtest::WireRecord::From(login);
    }

private:
    bool Read() { return qmtest::ReadWithin(m_hSocket, m_input, 20000); }
    bool TakeOne(std::optional<qmtest::WireRecord>& found, const std::vector<std::int16_t>& messageIds) {
        if (m_input.size() < 8) return false;
        QMT_HEADER header;
        std::memcpy(&header, m_input.data(), 8);
        if (m_input.size() < 8u + header.nDataSize) return false;
        qmtest::WireRecord record{header.nSenderID, header.nMessageID,
                                  std::vector<std::uint8_t>(m_input.begin() + 8, m_input.begin() + 8 + header.nDataSize)};
        m_input.erase(m_input.begin(), m_input.begin() + 8 + header.nDataSize);
        if (std::find(messageIds.begin(), messageIds.end(), record.messageId) != messageIds.end()) found = record;
        return true;
    }

    platform::SocketHandle m_hSocket = platform::kNoSocket;
    std::vector<std::uint8_t> m_input;
};

// A client server on loopback with free ports, in a fresh root whose controller password is set.
class ClientServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CQMRegistry(CQMString("Connection")).WriteString(CQMString("Password"), CQMString(kPassword.c_str())));
        CClientServer::Settings settings;
        settings.listen = platform::MakeSocketAddress(127, 0, 0, 1, 0);
        settings.pingPort = 0;
        settings.systemName = "Lakeside";
        ASSERT_TRUE(server.Start(settings));
    }
    platform::SocketAddress Address() const { return platform::MakeSocketAddress(127, 0, 0, 1, server.Port()); }

    qmtest::TempRoot root;
    CClientServer server;
};

}  // namespace clientservertest
