#pragma once
#include <array>
#include <cstdint>

#include "common/qmstring.h"
#include "drivers/pooldrv/pentairmodel.h"
#include "drivers/pooldrv/pentairreceiver.h"
#include "drivers/pooldrv/pentairsender.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/pool/poolcontroller.h"

// A Pentair IntelliTouch, EasyTouch or SunTouch pool controller, its own port on the pool's
// RS-485 bus: the model family it reports decides the circuit name table, and the equipment it
// reports the feature bits.
class CPentairController : public CPoolController, public CDeviceInterface {
public:
    static constexpr int kType = 12001;
    static constexpr int kCustomNames = 20;

    // What the controller's replies tell of its equipment.
    struct CEquipment {
        std::array<std::uint8_t, 3> sensors{};  // sensor configuration bytes 0-2
        std::uint8_t settings3 = 0;             // settings byte 3
        int chlorinatorEnabled = 0;
        int pumpsPresent = 0;  // bit k - 1 for variable-speed pump k
    };

    explicit CPentairController(CSystemComponentDef* def);

    int Model() const { return m_nModel; }
    void SetModel(int model, int subModel);
    void SetMode(int mode) { m_nMode = mode; }
    bool IsEasyTouch() const { return pentair::IsEasyTouch(m_nModel); }
    const pentair::CFamily& Family() const { return pentair::FamilyOf(m_nModel); }
    CEquipment& Equipment() { return m_equipment; }
    void SetCustomNameText(int index, const CQMString& name);

    int FeatureFlags() override;
    int GetColorSet(CQMMSG* msg) override;
    CQMString CircuitName(CPoolCircuit* circuit) override;
    int NCircuitNames() override;
    int GetCircuitNames(CQMMSG* msg, int first, int count) override;
    int ResetHouseCode() override;
    CQMString DeviceString() override;
    int DeviceType() override;
    int DeviceData() override;

    // The port (its comm thread).
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    CPentairReceiver& Receiver() { return m_receiver; }
    CPentairSender& Sender() { return m_sender; }

private:
    // A checked frame of our house: answers the command on the wire, then goes to its handler.
    void ProcessMessage(const std::uint8_t* frame, int size);

    int m_nModel = pentair::kModelUnknown;
    int m_nSubModel = 0;
    int m_nMode = 0;
    CEquipment m_equipment;
    std::array<CQMString, kCustomNames> m_customNames;
    CPentairReceiver m_receiver;
    CPentairSender m_sender;
};
