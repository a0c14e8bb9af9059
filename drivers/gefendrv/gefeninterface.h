#pragma once
#include <memory>

#include "drivers/gefendrv/gefencommand.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/links/pacedqueue.h"

// The serial line of a Gefen HDMI matrix: a plain queue of route commands, each written with a
// CR as soon as the comm thread asks; the matrix answers nothing the driver reads.
class CGefenInterface : public CDeviceNetwork {
public:
    // More queued than this and the queue is stale: it is emptied before the next command.
    static constexpr int kMaxQueued = 100;

    ~CGefenInterface() override;

    // The interface takes the command.
    void AddCommand(std::unique_ptr<CGefenCommand> command);
    int QueuedCommands() { return m_queue.Count(); }

    int CanAccept(int typeId) override;
    using CDeviceInterface::CanAccept;
    void Connected(int connected) override;
    int HasCommand() override { return m_queue.IsEmpty() ? 0 : 1; }
    int ProcessCommand() override;

protected:
    // The types it carries, its baud and its assertion report of an overflowing queue.
    CGefenInterface(CDeviceInterfaceDef* def, const int* types, int nTypes, int baud, const char* source, int overflowLine);

private:
    const int* m_types;
    int m_nTypes;
    const char* m_source;
    int m_nOverflowLine;
    CPacedQueue<CGefenCommand> m_queue;
};

class CGEFEN_HDMI_4X4interface : public CGefenInterface {
public:
    static constexpr int kInterfaceId = 62;
    static constexpr int kTypes[] = {10125, 10126};
    explicit CGEFEN_HDMI_4X4interface(CDeviceInterfaceDef* def);
};

class CGEFEN_HDMI_8X8interface : public CGefenInterface {
public:
    static constexpr int kInterfaceId = 63;
    static constexpr int kTypes[] = {10127};
    explicit CGEFEN_HDMI_8X8interface(CDeviceInterfaceDef* def);
};
