#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fakecontroller.h"
#include "tests/support/wirerecord.h"

namespace qmtest {

// AES-128 of one block, from OpenSSL: the controller's own cipher, independent of the client's.
std::array<std::uint8_t, 16> Aes128(const std::array<std::uint8_t, 16>& key, const std::array<std::uint8_t, 16>& block);

// The response the controller expects: the zero-filled challenge under the zero-filled password.
std::array<std::uint8_t, 16> ExpectedLoginResponse(const std::string& challenge, const std::string& password);

// Login record 27 as the controller reads it.
struct LoginRecord {
    std::int32_t protocol = 0;
    std::int32_t clientType = 0;
    std::string userName;
    std::vector<std::uint8_t> response;
    std::int32_t platformCode = 0;
    std::vector<std::string> identities;
};
std::optional<LoginRecord> ParseLogin(const WireRecord& record);

// Challenge reply 15, carrying one string.
WireRecord ChallengeReply(std::int16_t senderId, const std::string& challenge);

// Standing answers of a controller that logs clients in: 14 gets the challenge, 27 gets 28 when
// its response is right for the password and 13 otherwise.
void ServeLogin(FakeController& controller, const std::string& challenge, const std::string& password);

}  // namespace qmtest
