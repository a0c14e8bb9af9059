#pragma once
#include <string>

class CSonyCamera;

// One whole HTTP request for the camera, and the one to send after it on the same chain.
class CSonyHTTPCommand {
public:
    static constexpr int kTextBytes = 4096;

    CSonyHTTPCommand(CSonyCamera* camera, const std::string& text);
    ~CSonyHTTPCommand() { delete m_pNext; }
    CSonyHTTPCommand(const CSonyHTTPCommand&) = delete;
    CSonyHTTPCommand& operator=(const CSonyHTTPCommand&) = delete;

    const std::string& Text() const { return m_text; }
    CSonyHTTPCommand* Next() const { return m_pNext; }
    void SetNext(CSonyHTTPCommand* next) { m_pNext = next; }
    // Takes the next command off the chain, so that deleting this one leaves it.
    CSonyHTTPCommand* TakeNext();

    // The chain runner: each command on a connection of its own, deleted once sent; a failed
    // connection ends it with the rest deleted unsent. 1 when all went, else -1.
    static int Run(void* first);

private:
    CSonyCamera* m_pCamera;
    std::string m_text;
    CSonyHTTPCommand* m_pNext = nullptr;
};
