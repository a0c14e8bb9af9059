#pragma once

// A component that reads the frames of its Marantz link.
class CMarantzReplySink {
public:
    virtual ~CMarantzReplySink() = default;
    // One frame without its "@" and CR (length counts the NUL in the CR's place).
    virtual void ProcessReply(const char* text, int length) = 0;
};
