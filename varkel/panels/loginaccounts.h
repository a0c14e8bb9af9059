#pragma once
#include <string>

// The controller's accounts, all settings of the gateway (never logged or traced):
//   section "Accounts": one string value per user name, its value the password;
//   section "Connection": "Password", the password of every user name without an account of its
//   own (default empty, which a panel sends out of the box), and "ServicePassword", the one
//   password of the service client type (default the service password the panel side reads);
//   "AnonymousLogin" (DWORD, default 1): whether the anonymous login of a panel on the local
//   network or a tablet monitor is accepted.
class CLoginAccounts {
public:
    static constexpr int kServiceClientType = 4;

    // The password the login of this client type and user name must be answered with.
    std::string PasswordFor(int clientType, const std::string& userName) const;
    bool AnonymousLoginAllowed() const;
};
