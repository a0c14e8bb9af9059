#pragma once
#include <cstdint>

#include "common/qmoblist.h"
#include "drivers/kevadrv/r47proc.h"

class CServerClient;

// The chassis check before a configuration transfer: up to five version queries per chassis. A
// chassis that never answers has its bit of mask cleared. Result 1; 0 for a version text that
// cannot be read; 9 for R39 firmware older than 2.0.1.3.
int CheckChassis(CKEVAR47* controller, CKEVAInterface* link, int& mask);

// Reads one configuration page from the device; the completion sends it to the client.
class CR47MemoryReadProc : public CR47Proc {
public:
    CR47MemoryReadProc(CKEVAR47* controller, CServerClient* client, std::int16_t sinkId, int pageId, CAudioZone* zone)
        : CR47Proc(controller), m_pClient(client), m_nSinkID(sinkId), m_nPageID(pageId), m_pZone(zone) {}
    int Perform(CKEVAInterface* link) override;
    void Complete() override;

private:
    CServerClient* m_pClient;
    std::int16_t m_nSinkID;
    int m_nPageID;
    CAudioZone* m_pZone;
};

// Writes one configuration page (or, page -1, every page a transfer covers) to the device; the
// completion answers the client, when there is one.
class CR47MemoryWriteProc : public CR47Proc {
public:
    static constexpr int kAllPages = -1;

    CR47MemoryWriteProc(CKEVAR47* controller, CServerClient* client, std::int16_t sinkId, int pageId,
                        CQMObList* objects);
    int Perform(CKEVAInterface* link) override;
    void Complete() override;

private:
    CServerClient* m_pClient;
    std::int16_t m_nSinkID;
    int m_nPageID;
    CQMObList m_objects;  // the configured objects, not owned
};
