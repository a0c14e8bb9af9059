#pragma once

#include "common/qmstring.h"

class CAudioSystem;
class CQMMSG;

// A browsable service of an audio system (a radio directory), made by the plug-in that lists it
// (LoadAudioServices) or on request for its id (CreateAudioService).
class CAudioService {
public:
    // A service of a plug-in's kind is known by that kind's number unless its system numbers them.
    CAudioService(int id, CAudioSystem* system) : CAudioService(id, system, id, CQMString()) {}
    CAudioService(int id, CAudioSystem* system, int kind, const CQMString& name)
        : m_nID(id), m_nKind(kind), m_pSystem(system), m_name(name) {}
    virtual ~CAudioService() = default;
    CAudioService(const CAudioService&) = delete;
    CAudioService& operator=(const CAudioService&) = delete;

    int ID() const { return m_nID; }
    // The service type (1001 a radio directory, ...), which picks its picture.
    int Kind() const { return m_nKind; }
    CQMString Name() const { return m_name; }
    CAudioSystem* AudioSystem() const { return m_pSystem; }
    // A panel's browse request (its record) answered into the reply; nonzero when handled.
    virtual int HandleBrowse(CQMMSG*, CQMMSG*) { return 0; }

private:
    const int m_nID;
    const int m_nKind;
    CAudioSystem* const m_pSystem;
    const CQMString m_name;
};
