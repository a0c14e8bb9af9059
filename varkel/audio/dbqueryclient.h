#pragma once
#include <cstdint>

class CServerClient;

// A panel waiting for a browse list: the client, the sink that gets the list's size and the
// second sink of its request, and the request's own value.
struct CDBQueryClient {
    CServerClient* pClient = nullptr;
    std::int16_t nSinkID = 0;
    std::int16_t nSecondSinkID = 0;
    int n = 0;

    bool operator==(const CDBQueryClient& other) const {
        return pClient == other.pClient && nSinkID == other.nSinkID;
    }
};
