#pragma once
#include <memory>
#include <string>

#include "drivers/knxtapkodrv/KNX_Protocol.h"

// The command lines of the SIM-KNX module and the lines it answers with. A line to the module is
// the name, " (parameter)" and " value" where they are not empty, and CR (the message adds the
// second CR); the module's lines end in LF CR.

// What a "tds" writes: the group address, the DPT index that says how, and the value.
struct KNXWriteRecord {
    std::string addressText;
    int dptIndex = -1;
    KNXValue value;
};

// What CreateCommand needs to build a command of each type.
struct KNXCommandParameter {
    int settings[5] = {0, 0, 0, 0, 0};  // "dts"
    std::string addressText;            // "trs"
    KNXWriteRecord write;               // "tds"
};

class CKNX_TapkoCOM_Command {
public:
    enum Type { kDR = 0, kDTS = 1, kDSG = 2, kDVG = 3, kTRS = 4, kTDS = 5, kTEI = 6, kTDC = 7, kTRC = 8, kTRN = 9, kTDI = 10 };

    virtual ~CKNX_TapkoCOM_Command() = default;
    virtual CKNX_TapkoCOM_Command& Assign(const CKNX_TapkoCOM_Command& other);
    virtual KNXCommandParameter Parameter() const { return {}; }
    // The module's answer to this command; false (with ErrorText) when it is not one.
    virtual bool ParseReply(const std::string& line) = 0;

    int CommandType() const { return m_nType; }
    const char* Name() const;
    // The line with its one CR; empty when the command has nothing to send.
    std::string Line() const;
    const std::string& AddressText() const { return m_addressText; }
    const std::string& ParameterText() const { return m_parameterText; }
    const std::string& ValueText() const { return m_valueText; }
    bool ExpectsReply() const { return m_bExpectsReply; }
    const std::string& ErrorText() const { return m_errorText; }

protected:
    CKNX_TapkoCOM_Command(int type, bool expectsReply) : m_nType(type), m_bExpectsReply(expectsReply) {}
    CKNX_TapkoCOM_Command(const CKNX_TapkoCOM_Command&) = default;
    // Records "Invalid response: '<line>'"; false.
    bool InvalidResponse(const std::string& line);

    int m_nType;
    std::string m_addressText;
    std::string m_parameterText;
    std::string m_valueText;
    bool m_bExpectsReply;
    std::string m_errorText;
};

// Device reset request; the module answers with a line holding "gui".
class CKNX_TapkoCOM_Command_DR : public CKNX_TapkoCOM_Command {
public:
    CKNX_TapkoCOM_Command_DR() : CKNX_TapkoCOM_Command(kDR, true) {}
    bool ParseReply(const std::string& line) override;
};

// Device settings, five switches; no answer.
class CKNX_TapkoCOM_Command_DTS : public CKNX_TapkoCOM_Command {
public:
    explicit CKNX_TapkoCOM_Command_DTS(const int settings[5]);
    KNXCommandParameter Parameter() const override;
    bool ParseReply(const std::string&) override { return true; }

private:
    int m_settings[5];
};

// Device state get: "$hh" of state flags.
class CKNX_TapkoCOM_Command_DSG : public CKNX_TapkoCOM_Command {
public:
    CKNX_TapkoCOM_Command_DSG() : CKNX_TapkoCOM_Command(kDSG, true) {}
    bool ParseReply(const std::string& line) override;
    // Bit 0 of the flags; the driver uses no other.
    bool TransparentMode() const { return (m_nFlags & 0x01) != 0; }

private:
    // The four state flags the module reports: bits 0, 1, 2 and 7.
    unsigned m_nFlags = 0;
};

// Device version get: "$01 $0A $05".
class CKNX_TapkoCOM_Command_DVG : public CKNX_TapkoCOM_Command {
public:
    CKNX_TapkoCOM_Command_DVG() : CKNX_TapkoCOM_Command(kDVG, true) {}
    bool ParseReply(const std::string& line) override;
    // "1.10.5"; missing parts read 0.
    std::string VersionText() const;

private:
    std::string m_reply;
};

// Read a group value; the module answers with a "tei" line.
class CKNX_TapkoCOM_Command_TRS : public CKNX_TapkoCOM_Command {
public:
    explicit CKNX_TapkoCOM_Command_TRS(const std::string& addressText);
    KNXCommandParameter Parameter() const override;
    bool ParseReply(const std::string& line) override;
    const std::string& ReplyAddressText() const { return m_replyAddress; }
    const std::string& ReplyValueText() const { return m_replyValue; }
    int ReplyLengthClass() const { return m_nReplyClass; }

private:
    std::string m_replyAddress;
    std::string m_replyValue;
    int m_nReplyClass = 0;
};

// Write a group value; confirmed by "tdc" (or "trc").
class CKNX_TapkoCOM_Command_TDS : public CKNX_TapkoCOM_Command {
public:
    explicit CKNX_TapkoCOM_Command_TDS(const KNXWriteRecord& write);
    KNXCommandParameter Parameter() const override;
    bool ParseReply(const std::string&) override { return true; }
    // False when the value has no text to send (see EncodeValue).
    bool Encoded() const { return !m_valueText.empty(); }

private:
    KNXWriteRecord m_write;
};

// A telegram line "name (source address $class) value": "tdi" seen on the bus, "tei" read.
class CKNX_TapkoCOM_Command_Indication : public CKNX_TapkoCOM_Command {
public:
    CKNX_TapkoCOM_Command_Indication(int type, const std::string& line);
    bool ParseReply(const std::string&) override { return true; }

    const std::string& WholeLine() const { return m_line; }
    const std::string& Source() const { return m_source; }
    int GroupAddress() const { return m_nAddress; }
    int LengthClass() const { return m_nLengthClass; }

private:
    std::string m_line;
    std::string m_source;
    int m_nAddress = -1;
    int m_nLengthClass = 0;
};

class CKNX_TapkoCOM_Command_TEI : public CKNX_TapkoCOM_Command_Indication {
public:
    explicit CKNX_TapkoCOM_Command_TEI(const std::string& line) : CKNX_TapkoCOM_Command_Indication(kTEI, line) {}
};

class CKNX_TapkoCOM_Command_TDI : public CKNX_TapkoCOM_Command_Indication {
public:
    explicit CKNX_TapkoCOM_Command_TDI(const std::string& line) : CKNX_TapkoCOM_Command_Indication(kTDI, line) {}
};

// The command of a type (0 to 5); null for any other, and for a "tds" whose value cannot be sent.
std::unique_ptr<CKNX_TapkoCOM_Command> CreateCommand(int type, const KNXCommandParameter& parameter);
const char* CommandName(int type);

// The module's error texts; "Unknown" for a code it does not have.
const char* TapkoErrorText(int code);
// The trace text of an "!error $code " line, or "Invalid response: '<line>'".
std::string ErrorReplyText(const std::string& line);
// The trace text of a "trn" line, or "Invalid response: '<line>'".
std::string ReadErrorText(const std::string& line);

bool IsError(const std::string& line);
bool IsConfirmation(const std::string& line);
bool IsReadNegative(const std::string& line);
bool IsDataIndication(const std::string& line);
