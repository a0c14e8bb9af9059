/*
 * Saves and loads a source as nine untagged fields, so Read and Write must keep the same order.
 * Both ignore the version argument, and the interface id, media kind and valid input values are
 * not stored.
 */
#include "varkel/audio/audiosource.h"

#include "common/qmfile.h"

int CAudioSource::Read(CQMFile* file, int) {
    std::int32_t id, inputId, sysCompId, routing, configured;
    CQMString configName, displayName, inputName, inputValue;
    // Everything goes into locals first, so a short or failed read returns 0 and leaves the source
    // as it was.
    if (!file->ReadInt(id) || !file->ReadString(configName) || !file->ReadString(displayName) ||
        !file->ReadString(inputName) || !file->ReadInt(inputId) || !file->ReadInt(sysCompId) ||
        !file->ReadInt(routing) || !file->ReadString(inputValue) || !file->ReadInt(configured))
        return 0;
    m_nID = id;
    m_configName = configName;
    m_displayName = displayName;
    m_inputName = inputName;
    m_nInputID = inputId;
    m_nSysCompID = sysCompId;
    m_nIRPortRouting = routing;
    m_audioInputValue = inputValue;
    m_bInputConfigured = configured;
    return 1;
}

// Stops at the first write that fails, so a 0 can leave part of a record behind.
int CAudioSource::Write(CQMFile* file, int) {
    return file->WriteInt(m_nID) && file->WriteString(m_configName) && file->WriteString(m_displayName) &&
                   file->WriteString(m_inputName) && file->WriteInt(m_nInputID) && file->WriteInt(m_nSysCompID) &&
                   file->WriteInt(m_nIRPortRouting) && file->WriteString(m_audioInputValue) &&
                   file->WriteInt(m_bInputConfigured)
               ? 1
               : 0;
}
