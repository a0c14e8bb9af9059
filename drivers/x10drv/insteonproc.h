#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class CInsteonController;
class CInsteonDevice;

// One PowerLinc command and the reply it waits for.
struct CInsteonStep {
    static constexpr int kMaxBytes = 1200;
    // The awaited reply: the command byte itself, or none.
    static constexpr std::uint8_t kCommandByte = 0x00;
    static constexpr std::uint8_t kNoReply = 0xFF;
    static constexpr std::uint32_t kDefaultTimeoutMs = 5000;

    void Add(const std::uint8_t* bytes, int n);
    void Add(std::uint8_t byte) { Add(&byte, 1); }
    // The first byte of the reply frame that ends the step.
    std::uint8_t AwaitedReply() const;

    std::uint8_t command[kMaxBytes] = {};
    int nCommand = 0;
    std::uint8_t reply[kMaxBytes] = {};
    int nReply = 0;
    std::uint8_t awaited = kCommandByte;
    std::uint32_t timeoutMs = kDefaultTimeoutMs;
    int bSingleAttempt = 0;
    int statusCode = -1;
};

// An exchange with the PowerLinc as an ordered list of steps, run on the link thread. A step
// that gets no fitting reply is sent again within its attempts; a failing single-attempt step
// starts the whole procedure over, five times at most.
class CInsteonProc {
public:
    static constexpr int kNoDevice = 0x7FFF;
    static constexpr int kMaxRestarts = 5;

    explicit CInsteonProc(int deviceId = kNoDevice) : m_nDeviceID(deviceId) {}
    virtual ~CInsteonProc() = default;
    CInsteonProc(const CInsteonProc&) = delete;
    CInsteonProc& operator=(const CInsteonProc&) = delete;

    // 1 on success.
    virtual int Execute(CInsteonController& controller);
    int DeviceID() const { return m_nDeviceID; }
    int NSteps() const { return static_cast<int>(m_steps.size()); }
    const CInsteonStep& Step(int i) const { return *m_steps[static_cast<std::size_t>(i)]; }

    CInsteonStep& QueueWriteMemory(int address, const std::uint8_t* bytes, int n);
    CInsteonStep& QueueReadMemory(int address, int length);
    CInsteonStep& QueueMaskMemory(int address, std::uint8_t orMask, std::uint8_t andMask);
    CInsteonStep& QueueEvent(std::uint8_t code);
    CInsteonStep& QueueIdentify();
    // An INSTEON message (address high, middle, low, flags, command 1, command 2): the message
    // written, then the step that sends it (returned, for its caller to tune). Null when too long.
    CInsteonStep* QueueInsteonMessage(const std::uint8_t* message, int n);
    CInsteonStep* QueueInsteonMessage(int address, std::uint8_t flags, std::uint8_t command1, std::uint8_t command2);
    void QueueX10Address(int houseCode, int unitCode);
    void QueueX10Function(int houseCode, int function);

    // A device's memory over INSTEON, run at once inside the running procedure.
    static int PeekDeviceByte(CInsteonController& controller, CInsteonDevice& device, int address, std::uint8_t* value);
    static int PokeDeviceByte(CInsteonController& controller, CInsteonDevice& device, int address, std::uint8_t value);
    static int PokeDeviceBytes(CInsteonController& controller, CInsteonDevice& device, int address,
                               const std::uint8_t* bytes, int n);

protected:
    static int ExecuteStep(CInsteonController& controller, CInsteonStep& step);
    CInsteonStep& NewStep();

private:
    std::vector<std::unique_ptr<CInsteonStep>> m_steps;
    int m_nDeviceID;
};

// Waits for the device's acknowledgement of the message just sent.
class CWaitDeviceAckProc : public CInsteonProc {
public:
    static constexpr std::uint32_t kWaitMs = 5000;
    using CInsteonProc::CInsteonProc;
    int Execute(CInsteonController& controller) override;
};
