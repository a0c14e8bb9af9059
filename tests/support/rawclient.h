#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "platform/socket.h"
#include "tests/support/wirerecord.h"

namespace qmtest {

// A panel's link to the controller written by hand: greets, sends bytes, reads records, sees the
// link close.
class RawClient {
public:
    explicit RawClient(std::uint16_t port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return m_hSocket != platform::kNoSocket; }
    void SendBytes(const std::vector<std::uint8_t>& bytes);
    void Greet();
    void SendRecord(const WireRecord& record) { SendBytes(record.Bytes()); }
    // A record of ints, and raw bytes behind them.
    void Send(std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values = {},
              const std::vector<std::uint8_t>& bytes = {});
    // The record's items, to read with the foundation's record class.
    static CQMMSG Items(const WireRecord& record);

    // The next record of one of these ids (others are passed over); none when the link closed
    // first or nothing came within the wait.
    std::optional<WireRecord> Next(std::vector<std::int16_t> messageIds, int waitMs = 5000);
    // Every record that came within the wait, in order.
    std::vector<WireRecord> Drain(int waitMs);
    // The controller ended the link.
    bool Closed();

    // Greets and logs in with the challenge, as a panel's connection does; a machine name goes as
    // the login's first identity text.
    bool LogIn(const std::string& password, const std::string& user = "Local Config", int clientType = 0,
               const std::string& machineName = "");
    static WireRecord Login(const std::string& challenge, const std::string& password, const std::string& user, int clientType,
                            const std::string& machineName = "");

private:
    bool Read();
    bool TakeOne(std::optional<WireRecord>& found, const std::vector<std::int16_t>& messageIds);

    platform::SocketHandle m_hSocket = platform::kNoSocket;
    std::vector<std::uint8_t> m_input;
};

}  // namespace qmtest
