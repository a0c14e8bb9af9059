#pragma once
#include <string>

class CNetworkCamera;

// One whole HTTP request for a network camera, and the one to send after it on the same chain.
// A chain is sent on a short thread of its own, each request on a connection of its own.
class CCameraHTTPCommand {
public:
    static constexpr int kTextBytes = 4096;

    CCameraHTTPCommand(CNetworkCamera* camera, const std::string& text);
    virtual ~CCameraHTTPCommand() { delete m_pNext; }
    CCameraHTTPCommand(const CCameraHTTPCommand&) = delete;
    CCameraHTTPCommand& operator=(const CCameraHTTPCommand&) = delete;

    const std::string& Text() const { return m_text; }
    CCameraHTTPCommand* Next() const { return m_pNext; }
    void SetNext(CCameraHTTPCommand* next) { m_pNext = next; }
    // Takes the next command off the chain, so that deleting this one leaves it.
    CCameraHTTPCommand* TakeNext();

    // The chain runner: each command on a connection of its own, deleted once sent; a failed
    // connection ends it with the rest deleted unsent. 1 when all went, else -1.
    static int Run(void* first);

protected:
    // What the camera answers on the connection before it closes (nothing is read here).
    virtual void AfterSend(int /*socket*/) {}

private:
    CNetworkCamera* m_pCamera;
    std::string m_text;
    CCameraHTTPCommand* m_pNext = nullptr;
};
