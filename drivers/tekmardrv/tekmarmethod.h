#pragma once
#include <cstdint>
#include <memory>

// One numbered operation of the Tekmar gateway with its little-endian data block, and the
// thermostat address it concerns (0 where it concerns none). The derived methods below give the
// block's values names; each has a send constructor from its values and a receive constructor
// from a block, which throws std::invalid_argument unless the block has the method's length.
class CTekmarMethod {
public:
    static constexpr int kMaxData = 123;
    // The time-out marks count the methods 271 to 423 as 1 to 20.
    static constexpr int kFirstIndexed = 271;
    static constexpr int kNIndexed = 20;

    // A length of 0 or above kMaxData carries no data.
    CTekmarMethod(int number, int length, int address);
    CTekmarMethod(const CTekmarMethod& other);
    CTekmarMethod& operator=(const CTekmarMethod&) = delete;
    virtual ~CTekmarMethod();

    int Number() const { return m_nNumber; }
    int Length() const { return m_nLength; }
    const std::uint8_t* Data() const { return m_pData.get(); }
    int Address() const { return m_nAddress; }
    // (number - 256) / 8: 1 to 20 for the indexed methods.
    static int Index(int number) { return (number - 256) / 8; }

    // A copy of the derived method, or null when the number is none of the table's.
    static std::unique_ptr<CTekmarMethod> FromBlock(int number, const std::uint8_t* data, int length);

protected:
    // The receive constructors' check and copy.
    CTekmarMethod(int number, int length, const std::uint8_t* data, int given);
    int Byte(int at) const { return m_pData[at]; }
    int Word(int at) const { return m_pData[at] | m_pData[at + 1] << 8; }
    std::uint32_t Long(int at) const;
    void PutByte(int at, int value) { m_pData[at] = static_cast<std::uint8_t>(value); }
    void PutWord(int at, int value);
    void PutLong(int at, std::uint32_t value);
    // The block's leading address is the method's.
    void TakeAddress() { m_nAddress = Word(0); }

private:
    int m_nNumber;
    int m_nLength;
    std::unique_ptr<std::uint8_t[]> m_pData;
    int m_nAddress;
};

// The block layouts several methods share.
namespace tekmar {

// One value of a 16-bit word, or of a byte (a flag), concerning no thermostat.
template <int Method, int Bytes>
class CValueMethod : public CTekmarMethod {
public:
    static constexpr int kNumber = Method;
    explicit CValueMethod(int value) : CTekmarMethod(Method, Bytes, 0) { Bytes == 1 ? PutByte(0, value) : PutWord(0, value); }
    CValueMethod(const std::uint8_t* data, int length) : CTekmarMethod(Method, Bytes, data, length) {}

protected:
    int Value() const { return Bytes == 1 ? Byte(0) : Word(0); }
};

// A thermostat address, then a value of 1, 2 or 4 bytes.
template <int Method, int Bytes>
class CAddressedMethod : public CTekmarMethod {
public:
    static constexpr int kNumber = Method;
    CAddressedMethod(int address, std::uint32_t value) : CTekmarMethod(Method, 2 + Bytes, address) {
        PutWord(0, address);
        Bytes == 1 ? PutByte(2, static_cast<int>(value)) : Bytes == 2 ? PutWord(2, static_cast<int>(value)) : PutLong(2, value);
    }
    CAddressedMethod(const std::uint8_t* data, int length) : CTekmarMethod(Method, 2 + Bytes, data, length) { TakeAddress(); }

protected:
    std::uint32_t Value() const { return Bytes == 1 ? Byte(2) : Bytes == 2 ? Word(2) : Long(2); }
};

// A thermostat address, the set point slot and the set point in half degrees Celsius.
template <int Method>
class CSetpointMethod : public CTekmarMethod {
public:
    static constexpr int kNumber = Method;
    static constexpr int kNone = 255;
    CSetpointMethod(int address, int slot, int setpoint) : CTekmarMethod(Method, 4, address) {
        PutWord(0, address);
        PutByte(2, slot);
        PutByte(3, setpoint);
    }
    CSetpointMethod(const std::uint8_t* data, int length) : CTekmarMethod(Method, 4, data, length) { TakeAddress(); }
    int Slot() const { return Byte(2); }
    int Setpoint() const { return Byte(3); }
};

}  // namespace tekmar

// Accepts any block and keeps none.
class CTekmarMethod_NullMethod : public CTekmarMethod {
public:
    static constexpr int kNumber = 0;
    CTekmarMethod_NullMethod() : CTekmarMethod(0, 0, 0) {}
    CTekmarMethod_NullMethod(const std::uint8_t*, int) : CTekmarMethod(0, 0, 0) {}
};

class CTekmarMethod_NetworkError : public tekmar::CValueMethod<263, 2> {
public:
    using CValueMethod::CValueMethod;
    int Code() const { return Value(); }
};

class CTekmarMethod_ReportingEnable : public tekmar::CValueMethod<271, 1> {
public:
    using CValueMethod::CValueMethod;
    int Flag() const { return Value(); }
};

// Tenths of a degree plus 850.
class CTekmarMethod_OutdoorTemperature : public tekmar::CValueMethod<279, 2> {
public:
    using CValueMethod::CValueMethod;
    int Temperature() const { return Value(); }
};

class CTekmarMethod_DeviceAttributes : public tekmar::CAddressedMethod<287, 2> {
public:
    using CAddressedMethod::CAddressedMethod;
    int Attributes() const { return static_cast<int>(Value()); }
};

class CTekmarMethod_ModeSetting : public tekmar::CAddressedMethod<295, 1> {
public:
    using CAddressedMethod::CAddressedMethod;
    int Mode() const { return static_cast<int>(Value()); }
};

class CTekmarMethod_ActiveDemand : public tekmar::CAddressedMethod<303, 1> {
public:
    using CAddressedMethod::CAddressedMethod;
    int Demand() const { return static_cast<int>(Value()); }
};

// Tenths of a degree plus 850.
class CTekmarMethod_CurrentTemperature : public tekmar::CAddressedMethod<311, 2> {
public:
    using CAddressedMethod::CAddressedMethod;
    int Temperature() const { return static_cast<int>(Value()); }
};

class CTekmarMethod_HeatSetpoint : public tekmar::CSetpointMethod<319> {
public:
    using CSetpointMethod::CSetpointMethod;
};

class CTekmarMethod_CoolSetpoint : public tekmar::CSetpointMethod<327> {
public:
    using CSetpointMethod::CSetpointMethod;
};

class CTekmarMethod_SlabSetpoint : public tekmar::CSetpointMethod<335> {
public:
    using CSetpointMethod::CSetpointMethod;
};

// A thermostat address and two bytes the driver does not read.
class CTekmarMethod_FanPercent : public tekmar::CAddressedMethod<343, 2> {
public:
    using CAddressedMethod::CAddressedMethod;
};

class CTekmarMethod_TakingAddress : public tekmar::CAddressedMethod<351, 2> {
public:
    using CAddressedMethod::CAddressedMethod;
    int NewAddress() const { return static_cast<int>(Value()); }
};

// The block is the address alone.
class CTekmarMethod_DeviceInventory : public CTekmarMethod {
public:
    static constexpr int kNumber = 359;
    explicit CTekmarMethod_DeviceInventory(int address) : CTekmarMethod(kNumber, 2, address) { PutWord(0, address); }
    CTekmarMethod_DeviceInventory(const std::uint8_t* data, int length) : CTekmarMethod(kNumber, 2, data, length) { TakeAddress(); }
};

class CTekmarMethod_SetbackEnable : public tekmar::CValueMethod<367, 1> {
public:
    using CValueMethod::CValueMethod;
    int Flag() const { return Value(); }
};

class CTekmarMethod_SetbackState : public tekmar::CAddressedMethod<375, 1> {
public:
    using CAddressedMethod::CAddressedMethod;
};

class CTekmarMethod_SetbackEvents : public tekmar::CAddressedMethod<383, 1> {
public:
    using CAddressedMethod::CAddressedMethod;
};

class CTekmarMethod_FirmwareRevision : public tekmar::CValueMethod<391, 2> {
public:
    using CValueMethod::CValueMethod;
};

class CTekmarMethod_ProtocolVersion : public tekmar::CValueMethod<399, 2> {
public:
    using CValueMethod::CValueMethod;
};

class CTekmarMethod_DeviceType : public tekmar::CAddressedMethod<407, 4> {
public:
    using CAddressedMethod::CAddressedMethod;
    std::uint32_t DeviceType() const { return Value(); }
};

class CTekmarMethod_DeviceVersion : public tekmar::CAddressedMethod<415, 4> {
public:
    using CAddressedMethod::CAddressedMethod;
};

// One 16-bit value and five bytes, none read by the driver.
class CTekmarMethod_DateTime : public CTekmarMethod {
public:
    static constexpr int kNumber = 423;
    CTekmarMethod_DateTime(const std::uint8_t* data, int length) : CTekmarMethod(kNumber, 7, data, length) {}
};
