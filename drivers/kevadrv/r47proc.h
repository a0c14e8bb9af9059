#pragma once
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiozone.h"

class CKEVAInterface;
class CKEVAR47;

// A zone-controller action that needs several exchanges with the device in a row. The link runs
// it on its comm thread with the port to itself; one that asks for it (Perform nonzero) gets its
// Complete call on the next idle pass.
class CR47Proc {
public:
    explicit CR47Proc(CKEVAR47* controller) : m_pController(controller) {}
    virtual ~CR47Proc() = default;
    CR47Proc(const CR47Proc&) = delete;
    CR47Proc& operator=(const CR47Proc&) = delete;

    virtual int Perform(CKEVAInterface*) { return 0; }
    virtual void Complete() {}

    CKEVAR47* m_pController;
    int m_nResult = 0;  // 1 success, 0 failure, 9 firmware too old
};

// Switches a zone on or off; switching on reads back the volume and maximum volume.
class CR47PowerProc : public CR47Proc {
public:
    CR47PowerProc(CKEVAR47* controller, CAudioZone* zone, int on)
        : CR47Proc(controller), m_pZone(zone), m_bOn(on) {}
    int Perform(CKEVAInterface* link) override;

private:
    CAudioZone* m_pZone;
    int m_bOn;
};

class CR47SetSourceProc : public CR47Proc {
public:
    CR47SetSourceProc(CKEVAR47* controller, CAudioZone* zone, int sourceIndex)
        : CR47Proc(controller), m_pZone(zone), m_nSourceIndex(sourceIndex) {}
    int Perform(CKEVAInterface* link) override;

private:
    CAudioZone* m_pZone;
    int m_nSourceIndex;
};

class CR47AllOffProc : public CR47Proc {
public:
    explicit CR47AllOffProc(CKEVAR47* controller) : CR47Proc(controller) {}
    int Perform(CKEVAInterface* link) override;
};

// Writes a shared source's name to the device.
class CR47SetSourceName : public CR47Proc {
public:
    CR47SetSourceName(CKEVAR47* controller, CAudioSource* source) : CR47Proc(controller), m_pSource(source) {}
    int Perform(CKEVAInterface* link) override;

private:
    CAudioSource* m_pSource;
};
