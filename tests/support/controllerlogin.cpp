/*
 * Plays the controller's half of a challenge login. ServeLogin answers 14 with the challenge and
 * checks 27 by parsing it and comparing its response with a block computed here from the same
 * challenge and password. Nothing is remembered between the two requests, so a 27 is judged alike
 * whether or not a 14 came before.
 */
#include "tests/support/controllerlogin.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "common/qmmsg.h"

namespace qmtest {

std::array<std::uint8_t, 16> Aes128(const std::array<std::uint8_t, 16>& key, const std::array<std::uint8_t, 16>& block) {
    std::array<std::uint8_t, 16> out{};
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int written = 0;
    // Padding is off so that 16 bytes in give exactly 16 out; a failing OpenSSL call yields a
    // block of zeros.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
        EVP_EncryptUpdate(context.get(), out.data(), &written, block.data(), 16) != 1 || written != 16)
        return {};
    return out;
}

namespace {
std::array<std::uint8_t, 16> FirstBlock(const std::string& text) {
    std::array<std::uint8_t, 16> block{};
    // "abc" becomes its three bytes and thirteen zeros, while text past the 16th byte is ignored.
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 16), block.begin());
    return block;
}

std::string Text(CQMString text) {
    text.ConvertTochar();
    return std::string(static_cast<const char*>(text));
}
}  // namespace

std::array<std::uint8_t, 16> ExpectedLoginResponse(const std::string& challenge, const std::string& password) {
    return Aes128(FirstBlock(password), FirstBlock(challenge));
}

std::optional<LoginRecord> ParseLogin(const WireRecord& record) {
    std::vector<std::uint8_t> bytes = record.Bytes();
    CQMMSG view(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
    LoginRecord login;
    std::int32_t length = 0;
    CQMString text;
    if (!view.GetInt(&login.protocol) || !view.GetInt(&login.clientType) || !view.GetString(text)) return std::nullopt;
    login.userName = Text(text);
    // A length other than 16 rejects the record, so a parsed response has exactly the 16 bytes
    // ServeLogin compares.
    if (!view.GetInt(&length) || length != 16) return std::nullopt;
    login.response.resize(16);
    if (!view.GetData(login.response.data(), 16) || !view.GetInt(&login.platformCode)) return std::nullopt;
    while (view.Position() < view.DataSize() && view.GetString(text)) login.identities.push_back(Text(text));
    return login;
}

WireRecord ChallengeReply(std::int16_t senderId, const std::string& challenge) {
    CQMMSG reply(senderId, 15);
    reply.PutString(CQMString(challenge.c_str()));
    return WireRecord::From(reply);
}

void ServeLogin(FakeController& controller, const std::string& challenge, const std::string& password) {
    controller.OnRequest(14, [challenge](const WireRecord& request) {
        return std::vector<WireRecord>{ChallengeReply(request.senderId, challenge)};
    });
    // The strings are captured by copy, since the handler can run after ServeLogin has returned. A
    // record that does not parse gets 13 too.
    controller.OnRequest(27, [challenge, password](const WireRecord& request) {
        std::optional<LoginRecord> login = ParseLogin(request);
        auto expected = ExpectedLoginResponse(challenge, password);
        bool right = login && std::equal(expected.begin(), expected.end(), login->response.begin());
        return std::vector<WireRecord>{{request.senderId, static_cast<std::int16_t>(right ? 28 : 13), {}}};
    });
}

}  // namespace qmtest
