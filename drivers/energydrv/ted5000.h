#pragma once
#include <cstdint>

#include "drivers/energydrv/energymonitors.h"

// The TED 5000 energy monitor on its HTTP port: its second, minute and hour histories are asked
// for every 1 s, 60 s and 3600 s; the replies are told apart by their root element.
class CTED5000 : public CEnergyMonitors {
public:
    static constexpr int kTypeId = 23000;
    static constexpr int kHttpPort = 80;

    explicit CTED5000(CSystemComponentDef* def);

    void ProcessResponse(const CQMString& element) override;
    void LoadResponseTags() override;
    int RequestKind() override { return 1; }
    int CanAccept(int typeId) override { return typeId == kTypeId ? 1 : 0; }
    void OnComponentIdle() override;

private:
    // The request for a path, with the Host header HTTP/1.1 requires.
    CQMString Request(const char* path) const;
};
