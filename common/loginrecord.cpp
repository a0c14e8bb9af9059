#include "common/loginrecord.h"

#include "common/qmmsg.h"
#include "common/qmsocket.h"

void PutLoginHead(CQMMSG& login, std::int32_t clientType, const CQMString& name, const std::uint8_t (&response)[16],
                  std::int32_t platformCode) {
    login.PutInt(CQMSocket::kLoginProtocol);
    login.PutInt(clientType);
    login.PutString(name);
    login.PutInt(sizeof response);
    login.PutData(response, sizeof response);
    login.PutInt(platformCode);
}
