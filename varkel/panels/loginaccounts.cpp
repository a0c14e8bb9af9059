#include "varkel/panels/loginaccounts.h"

#include "common/qmregistry.h"
#include "common/qmserver.h"
#include "varkel/runtime/narrowtext.h"

std::string CLoginAccounts::PasswordFor(int clientType, const std::string& userName) const {
    if (clientType == kServiceClientType) return NarrowText(ServicePassword());
    CQMString password("");
    if (CQMRegistry(CQMString("Accounts")).ReadString(CQMString(userName.c_str()), password)) return NarrowText(password);
    CQMRegistry(CQMString("Connection")).ReadString(CQMString("Password"), password);
    return NarrowText(password);
}

bool CLoginAccounts::AnonymousLoginAllowed() const {
    int allowed = 1;
    CQMRegistry(CQMString("Connection")).ReadDWORD(CQMString("AnonymousLogin"), allowed);
    return allowed != 0;
}
