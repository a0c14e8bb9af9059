#pragma once

class CAudioSystem;
class CQMMSG;

// A browsable service of an audio system (a radio directory), made by the plug-in that lists it
// (LoadAudioServices) or on request for its id (CreateAudioService).
class CAudioService {
public:
    CAudioService(int id, CAudioSystem* system) : m_nID(id), m_pSystem(system) {}
    virtual ~CAudioService() = default;
    CAudioService(const CAudioService&) = delete;
    CAudioService& operator=(const CAudioService&) = delete;

    int ID() const { return m_nID; }
    CAudioSystem* AudioSystem() const { return m_pSystem; }
    // A panel's browse request (its record) answered into the reply; nonzero when handled.
    virtual int HandleBrowse(CQMMSG*, CQMMSG*) { return 0; }

private:
    const int m_nID;
    CAudioSystem* const m_pSystem;
};
