#pragma once
#include <cstdint>
#include <memory>

#include "varkel/runtime/qmcritical.h"

// The bytes a stream's listener hands to its player.
class IQueueBytes {
public:
    virtual ~IQueueBytes() = default;
    virtual int Count() = 0;
    virtual void Append(const std::uint8_t* data, int n) = 0;
    // Copies n bytes from offset on (to destination, when given) and leaves them held.
    virtual bool Peek(std::uint8_t* destination, int offset, int n) = 0;
    // Removes the first n bytes, copying them to destination when given.
    virtual bool Take(std::uint8_t* destination, int n) = 0;
    // Removes the last n bytes; destination, when given, gets them last byte first.
    virtual bool TakeFromEnd(std::uint8_t* destination, int n) = 0;
};

// A byte queue in memory that grows to what it must hold. Every operation takes the lock, so a
// writer and a reader thread may share it.
class CQueueBytesRAM : public IQueueBytes {
public:
    explicit CQueueBytesRAM(int capacity);
    CQueueBytesRAM(const CQueueBytesRAM&) = delete;
    CQueueBytesRAM& operator=(const CQueueBytesRAM&) = delete;

    int Count() override;
    void Append(const std::uint8_t* data, int n) override;
    bool Peek(std::uint8_t* destination, int offset, int n) override;
    bool Take(std::uint8_t* destination, int n) override;
    bool TakeFromEnd(std::uint8_t* destination, int n) override;

    int Capacity();

private:
    CQMCritical m_lock;
    std::unique_ptr<std::uint8_t[]> m_pBuffer;
    int m_nCapacity;
    int m_nFill = 0;
};
