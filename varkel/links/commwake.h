#pragma once
#include <cstdint>

#include "platform/readywait.h"
#include "platform/wakeevent.h"

// The wake-up of one comm thread. Between passes the thread sleeps until input comes on its line,
// a command is queued for it, or its own next time step is due, instead of looking every few
// milliseconds. Every living wake is listed, so that a command queued on any thread reaches the
// links at once.
class CCommWake {
public:
    CCommWake();
    ~CCommWake();
    CCommWake(const CCommWake&) = delete;
    CCommWake& operator=(const CCommWake&) = delete;

    // From any thread: the comm thread makes a pass now.
    void Signal() { m_event.Signal(); }
    // The comm thread, as it wakes and before its pass: the signals so far are served by it.
    void Clear() { m_event.Clear(); }
    int Fd() const { return m_event.Fd(); }

    // Marks the calling thread as this wake's comm thread (null: none); a thread run in steps is
    // none, its pauses are the stepper's.
    static void SetCurrent(CCommWake* wake);
    // The socket the loop pauses watch (-1: none); the link sets it as it connects and loses it.
    void WatchSocket(int socket) { m_wait.SetInput(socket); }
    // The pause at the end of a link loop's pass, whose steps go by timers and not by the count
    // of passes: up to ms, but a comm thread's pause ends as soon as bytes arrive on its watched
    // socket or a command is queued. Elsewhere (and in steps) it is QMSleep.
    static void LoopPause(std::uint32_t ms);

    // A command was queued for a link: a comm thread queues for its own link, so it wakes only
    // itself; any other thread wakes every comm thread, which costs a pass of each.
    static void CommandQueued();

private:
    void Pause(std::uint32_t ms);

    platform::WakeEvent m_event;
    platform::ReadyWait m_wait;
};
