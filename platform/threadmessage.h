#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// Messages posted from one program to a thread of another (or the same) program: a datagram
// socket in RootFolder()/run/ named after the receiving thread's id, so a sender needs nothing
// but that id. A thread receives only while it has a queue open.
namespace platform {

struct ThreadMessage {
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    // Filled in on receipt from the kernel's record of the sender, so it cannot be forged.
    int senderProcessId = 0;
};

// The calling thread's id; the main thread of a program has its process id.
int CurrentThreadId();

// The calling thread's message queue, open while the object lives.
class ThreadMessageQueue {
public:
    ThreadMessageQueue();
    // A queue addressed by a name of its own instead of the thread id (a program's window).
    explicit ThreadMessageQueue(const std::string& name);
    ~ThreadMessageQueue();
    ThreadMessageQueue(const ThreadMessageQueue&) = delete;
    ThreadMessageQueue& operator=(const ThreadMessageQueue&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int ThreadId() const { return m_threadId; }

    // Takes the oldest waiting message without waiting; false when none waits.
    bool Take(ThreadMessage& message);
    // Waits up to timeoutMs of real time until a message waits; for callers that must see a
    // message from another program arrive.
    bool WaitForMessage(int timeoutMs);

private:
    int m_fd = -1;
    int m_threadId = 0;
    std::filesystem::path m_path;
};

// Posts to the queue of a thread; false when that thread has no queue open (or it is full).
bool PostToThread(int threadId, const ThreadMessage& message);
// Posts to a queue opened under a name.
bool PostToQueue(const std::string& name, const ThreadMessage& message);

}  // namespace platform
