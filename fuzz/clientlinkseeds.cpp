// A client's opening of a link, one socket read per piece: greeting, challenge request, logins
// and a request of a logged-in client.
#include <cstring>

#include "common/qmmsg.h"
#include "fuzz/seeds.h"
#include "varkel/panels/clientlink.h"

namespace {

// Builds a whole conversation twice, once with an anonymous login and once with a named one. Each
// message becomes a piece made of its length and its bytes, in the order a client sends them. The
// length is a single byte, so a piece over 255 bytes would get a wrong length while all its bytes
// were still added.
void AddPiece(std::vector<std::uint8_t>& seed, const std::uint8_t* bytes, std::size_t count) {
    seed.push_back(static_cast<std::uint8_t>(count));
    seed.insert(seed.end(), bytes, bytes + count);
}

void AddRecord(std::vector<std::uint8_t>& seed, CQMMSG& record) {
    // The piece starts at the header, not at the data, because the stream carries whole messages.
    AddPiece(seed, reinterpret_cast<const std::uint8_t*>(record.Header()), static_cast<std::size_t>(record.MessageSize()));
}

// Fills the caller's record and returns the same one, so the call can stand inside AddRecord. The
// 16 before the response is its size and must stay equal to the array's.
CQMMSG& Login(CQMMSG& login, const char* name, std::uint8_t fill) {
    std::uint8_t response[16];
    std::memset(response, fill, sizeof response);
    login.PutInt(369);
    login.PutInt(5);
    login.PutString(CQMString(name));
    login.PutInt(16);
    login.PutData(response, 16);
    login.PutInt(6);
    login.PutString(CQMString("kitchen"));
    return login;
}

}  // namespace

void WriteClientLinkSeeds(const std::filesystem::path& root) {
    for (const bool anonymous : {true, false}) {
        std::vector<std::uint8_t> seed;
        AddPiece(seed, reinterpret_cast<const std::uint8_t*>(CClientLink::kGreeting), CClientLink::kGreetingLength);
        CQMMSG challenge(2, CClientLink::kMsgChallenge);
        AddRecord(seed, challenge);
        CQMMSG login(3, CClientLink::kMsgLogin);
        // The response is a fixed fill, zeros or 0x5a, and isn't computed from a challenge, so the
        // seeds come out the same on each run.
        AddRecord(seed, Login(login, anonymous ? CClientLink::kAnonymousName : "Local Config", anonymous ? 0 : 0x5a));
        CQMMSG request(4, 17504);
        request.PutInt(1);
        AddRecord(seed, request);
        CQMMSG keepAlive(0, CClientLink::kMsgKeepAlive);
        AddRecord(seed, keepAlive);
        WriteSeed(root, "clientlink", anonymous ? "anonymous" : "login", seed);
    }
}
