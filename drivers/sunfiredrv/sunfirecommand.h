#pragma once
#include "drivers/sunfiredrv/sunfirerecord.h"

// A first-generation command: "*", the command, CR. A command that expects an echo is first
// repeated by the receiver, and that repetition is not a reply.
class CSunfireCommand : public CSunfireRecord {
public:
    CSunfireCommand(const char* command, int expectsEcho) : CSunfireRecord('*', command), m_bExpectsEcho(expectsEcho) {}

    int ExpectsEcho() const { return m_bExpectsEcho; }

private:
    int m_bExpectsEcho;
};
