#pragma once
#include <cstdint>

#include "common/qmstring.h"

// Where the discovery service is: the address file "Dwyrnel.dat" beside the program ("host:port")
// when it holds one, else the service's host name, looked up, on the service port. Both the
// host name and the port are settings of the program.
class CLoginServerAddress {
public:
    static constexpr int kMaxFileBytes = 31;

    CLoginServerAddress();

    int Found() const { return m_bFound; }
    const CQMString& HostName() const { return m_strHostName; }
    const std::uint8_t* Address() const { return m_address; }
    const CQMString& AddressText() const { return m_strAddressText; }
    std::uint16_t Port() const { return m_nPort; }

private:
    int ReadAddressFile();
    void LookUpServiceHost();

    int m_bFound = 0;
    CQMString m_strHostName;
    std::uint8_t m_address[4] = {};
    CQMString m_strAddressText;
    std::uint16_t m_nPort = 0;
};
