#pragma once
#include <cstdint>

#include "common/qmstring.h"

class CPCSController;

// A job that talks to the PIM itself, run on the comm thread before any queued command.
class CPCSProc {
public:
    virtual ~CPCSProc() = default;
    virtual int Run(CPCSController& controller) = 0;
};

// Finds every device by ID pulses and reads it.
class CDiscoProc : public CPCSProc {
public:
    int Run(CPCSController& controller) override;
};

// Re-reads one device whose configuration may have changed.
class CVerifyDeviceProc : public CPCSProc {
public:
    explicit CVerifyDeviceProc(std::uint8_t unit) : m_nUnit(unit) {}
    int Run(CPCSController& controller) override;

private:
    std::uint8_t m_nUnit;
};

// Takes over the device a user put into setup mode, under the name given.
class CFindNewDeviceProc : public CPCSProc {
public:
    CFindNewDeviceProc(int client, std::uint16_t sink, const CQMString& name)
        : m_nClient(client), m_nSink(sink), m_name(name) {}
    int Run(CPCSController& controller) override;

private:
    int m_nClient;
    std::uint16_t m_nSink;
    CQMString m_name;
};
