#pragma once
#include <cstdint>

class CQMMSG;
class CQMString;

// Login record 27 has one layout wherever it is sent: the protocol, the client type, a name, the
// 16-byte response as a counted data block and the platform code. The identity texts follow,
// put by the sender.
void PutLoginHead(CQMMSG& login, std::int32_t clientType, const CQMString& name, const std::uint8_t (&response)[16],
                  std::int32_t platformCode);
