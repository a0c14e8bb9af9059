/*
 * Builds the text lines sent to the SIM-KNX module and takes apart the lines it answers with.
 * CreateCommand picks the class for a type, whose constructor prepares the parameter and value
 * text that Line() joins to the name. The answer later goes to ParseReply of the same object,
 * which keeps the result there or puts the reason into m_errorText and returns false. Parameter()
 * gives back what the constructor was given, so CreateCommand can build the command again. The
 * free functions sort lines by prefix and word errors for the trace.
 */
#include "drivers/knxtapkodrv/KNX_TapkoCOM_Command.h"

#include <algorithm>
#include <cstdio>

namespace {

// Indexed by CKNX_TapkoCOM_Command::Type, so the order must follow that enum: index 5 is kTDS and
// gives "tds".
constexpr const char* kCommandNames[] = {"dr", "dts", "dsg", "dvg", "trs", "tds", "tei", "tdc", "trc", "trn", "tdi"};

struct CErrorRow {
    int code;
    const char* text;
};

// The apostrophes of 528 and 547 are the module's own byte 0x92.
constexpr CErrorRow kErrors[] = {
    {16, "Requested Transmission of an object failed. Possible reasons: object is already transmitting"},
    {257, "Requested command is denied, because application is stopped. Possible reasons: illegal memory access over the bus, or incomplete download with ETS"},
    {258, "Requested Object-Number is invalid"},
    {259, "Expected value should have a number format"},
    {260, "The value is out of range"},
    {261, "End of the command expected"},
    {262, "Given type of the object is not allowed. Possible reasons: requested object type exceeds the size of the object"},
    {265, "Bytestream is too long"},
    {267, "A number or a comma is expected"},
    {269, "Too much indices are given"},
    {270, "Manipulation of groupaddresses failed. Possible reasons: deleting of non existing address, or maximum number of addresses reached"},
    {271, "Number of values in bytestream is incorrect"},
    {272, "Invalid syntax"},
    {273, "Expected parameter is a string"},
    {274, "Security key already set"},
    {275, "The size of the string is too large"},
    {528, "Command expected. Possible reasons: serial string doesn\x92t start with an command"},
    {533, "Unknown command"},
    {534, "Property in Interfaceobject not found"},
    {535, "Elementindex for the property to large"},
    {536, "Property is ReadOnly"},
    {537, "Objecttype and DPT are incompatible"},
    {544, "Given DPT is not supported"},
    {545, "Given parameter is invalid"},
    {546, "Access to the given command is denied. Possible reasons: some commands are disabled after an ETSdownload"},
    {547, "The requested userParameter doesn\x92t exist"},
    {548, "Too much userParameter are requested"},
};

bool StartsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

std::string InvalidResponseText(const std::string& line) { return "Invalid response: '" + line + "'"; }

// The text from at up to the next blank (or the end).
std::string Token(const std::string& text, std::size_t at) {
    if (at >= text.size()) return {};
    const std::size_t blank = text.find(' ', at);
    return text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
}

}  // namespace

// Copies the fields of the base class only; settings, flags or reply data held by a derived class
// keep their values in the target.
CKNX_TapkoCOM_Command& CKNX_TapkoCOM_Command::Assign(const CKNX_TapkoCOM_Command& other) {
    if (this == &other) return *this;
    m_nType = other.m_nType;
    m_addressText = other.m_addressText;
    m_parameterText = other.m_parameterText;
    m_valueText = other.m_valueText;
    m_bExpectsReply = other.m_bExpectsReply;
    m_errorText = other.m_errorText;
    return *this;
}

const char* CKNX_TapkoCOM_Command::Name() const { return CommandName(m_nType); }

// A read of 1/2/3 gives "trs (1/2/3)" and CR, a device state query just "dsg" and CR.
// CKNX_TapkoCOM_Message::Build adds the second CR, so this must end in exactly one.
std::string CKNX_TapkoCOM_Command::Line() const {
    std::string line = Name();
    if (!m_parameterText.empty()) line += " (" + m_parameterText + ")";
    if (!m_valueText.empty()) line += " " + m_valueText;
    return line + "\r";
}

bool CKNX_TapkoCOM_Command::InvalidResponse(const std::string& line) {
    m_errorText = InvalidResponseText(line);
    return false;
}

bool CKNX_TapkoCOM_Command_DR::ParseReply(const std::string& line) {
    return line.find("gui") != std::string::npos || InvalidResponse(line);
}

CKNX_TapkoCOM_Command_DTS::CKNX_TapkoCOM_Command_DTS(const int settings[5]) : CKNX_TapkoCOM_Command(kDTS, false) {
    for (int i = 0; i < 5; ++i) m_settings[i] = settings[i];
    char text[16];
    const auto on = [](int s) { return s != 0 ? 1 : 0; };
    // The digits run from settings[4] down to settings[0], with settings[3] inverted and a
    // constant 0 after it: {1, 1, 1, 0, 0} gives "%010111".
    std::snprintf(text, sizeof text, "%%%d%d0%d%d%d", on(m_settings[4]), m_settings[3] == 0 ? 1 : 0, on(m_settings[2]),
                  on(m_settings[1]), on(m_settings[0]));
    m_valueText = text;
}

// Hands back the raw settings, not the inverted digit, so a command rebuilt from them yields the
// same text.
KNXCommandParameter CKNX_TapkoCOM_Command_DTS::Parameter() const {
    KNXCommandParameter parameter;
    for (int i = 0; i < 5; ++i) parameter.settings[i] = m_settings[i];
    return parameter;
}

bool CKNX_TapkoCOM_Command_DSG::ParseReply(const std::string& line) {
    const std::size_t dollar = line.find('$');
    std::uint32_t flags = 0;
    if (dollar == std::string::npos || !ReadHexNumber(line, dollar + 1, &flags)) return InvalidResponse(line);
    // The other bits are dropped here: an answer of "$79" is stored as 0x01, and TransparentMode()
    // is true.
    m_nFlags = flags & 0x87;
    return true;
}

bool CKNX_TapkoCOM_Command_DVG::ParseReply(const std::string& line) {
    m_reply = line;
    return true;
}

std::string CKNX_TapkoCOM_Command_DVG::VersionText() const {
    std::uint32_t parts[3] = {0, 0, 0};
    std::size_t at = m_reply.find_first_not_of(' ');
    // Each token starts with a dollar sign, so its digits are read from index 1: "$01 $0A $05"
    // gives 1, 10 and 5. With fewer tokens the loop ends early and the remaining parts keep 0.
    for (std::uint32_t& part : parts) {
        if (at == std::string::npos) break;
        const std::string token = Token(m_reply, at);
        ReadHexNumber(token, 1, &part);
        at = m_reply.find_first_not_of(' ', at + token.size());
    }
    char text[40];
    std::snprintf(text, sizeof text, "%u.%u.%u", parts[0], parts[1], parts[2]);
    return text;
}

CKNX_TapkoCOM_Command_TRS::CKNX_TapkoCOM_Command_TRS(const std::string& addressText) : CKNX_TapkoCOM_Command(kTRS, true) {
    m_addressText = addressText;
    m_parameterText = addressText;
}

KNXCommandParameter CKNX_TapkoCOM_Command_TRS::Parameter() const {
    KNXCommandParameter parameter;
    parameter.addressText = m_addressText;
    return parameter;
}

// A temporary TEI command parses the line, and its fields are copied only when it reports no
// error, so a failure leaves the reply fields unchanged. AddressText() still holds the address
// asked for, ReplyAddressText() the one that came back.
bool CKNX_TapkoCOM_Command_TRS::ParseReply(const std::string& line) {
    if (!StartsWith(line, "tei (")) return InvalidResponse(line);
    const CKNX_TapkoCOM_Command_TEI reply(line);
    if (!reply.ErrorText().empty()) {
        m_errorText = reply.ErrorText();
        return false;
    }
    m_replyAddress = reply.AddressText();
    m_replyValue = reply.ValueText();
    m_nReplyClass = reply.LengthClass();
    return true;
}

// EncodeValue also sets the length class, so it has to run before the parameter text is put
// together: class 1 for 1/2/3 gives "1/2/3 $01". An empty value text marks a value that cannot be
// sent.
CKNX_TapkoCOM_Command_TDS::CKNX_TapkoCOM_Command_TDS(const KNXWriteRecord& write) : CKNX_TapkoCOM_Command(kTDS, true), m_write(write) {
    int lengthClass = 0;
    m_addressText = write.addressText;
    m_valueText = EncodeValue(write.dptIndex, write.value, &lengthClass);
    char cls[8];
    std::snprintf(cls, sizeof cls, " $%02X", lengthClass & 0xFF);
    m_parameterText = write.addressText + cls;
}

KNXCommandParameter CKNX_TapkoCOM_Command_TDS::Parameter() const {
    KNXCommandParameter parameter;
    parameter.write = m_write;
    return parameter;
}

// In "tdi (1.1.5 1/2/3 $01) $01" the text inside the brackets has blanks at 5 and 11, which gives
// source 1.1.5, address 1/2/3 and class digits from 13 on. Without both brackets and two blanks,
// m_errorText is set, the group address stays -1 and the class 0.
CKNX_TapkoCOM_Command_Indication::CKNX_TapkoCOM_Command_Indication(int type, const std::string& line)
    : CKNX_TapkoCOM_Command(type, false), m_line(line) {
    const std::size_t open = line.find('(');
    // npos is passed along instead of searched from, since npos + 1 would be 0 and start again at
    // the front; the blanks below follow the same pattern.
    const std::size_t close = open == std::string::npos ? open : line.find(')', open + 1);
    const std::string inside = close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
    const std::size_t blank1 = inside.find(' ');
    const std::size_t blank2 = blank1 == std::string::npos ? blank1 : inside.find(' ', blank1 + 1);
    if (blank2 == std::string::npos) {
        m_errorText = "Invalid input: '" + line + "'";
        return;
    }
    m_parameterText = inside;
    m_source = inside.substr(0, blank1);
    m_addressText = inside.substr(blank1 + 1, blank2 - blank1 - 1);
    m_nAddress = GroupAddressFromText(m_addressText);
    std::uint32_t lengthClass = 0;
    // blank2 + 2 steps over the blank and the dollar sign. Larger numbers are capped at 0xFF
    // before the cast, so the class never turns negative.
    if (ReadHexNumber(inside, blank2 + 2, &lengthClass)) m_nLengthClass = static_cast<int>(std::min<std::uint32_t>(lengthClass, 0xFF));
    if (close + 2 < line.size()) m_valueText = line.substr(close + 2);
}

std::unique_ptr<CKNX_TapkoCOM_Command> CreateCommand(int type, const KNXCommandParameter& parameter) {
    switch (type) {
        case CKNX_TapkoCOM_Command::kDR: return std::make_unique<CKNX_TapkoCOM_Command_DR>();
        case CKNX_TapkoCOM_Command::kDTS: return std::make_unique<CKNX_TapkoCOM_Command_DTS>(parameter.settings);
        case CKNX_TapkoCOM_Command::kDSG: return std::make_unique<CKNX_TapkoCOM_Command_DSG>();
        case CKNX_TapkoCOM_Command::kDVG: return std::make_unique<CKNX_TapkoCOM_Command_DVG>();
        case CKNX_TapkoCOM_Command::kTRS: return std::make_unique<CKNX_TapkoCOM_Command_TRS>(parameter.addressText);
        case CKNX_TapkoCOM_Command::kTDS: {
            auto write = std::make_unique<CKNX_TapkoCOM_Command_TDS>(parameter.write);
            // Without this check Line() would leave the value off and a write without one could be
            // sent.
            if (!write->Encoded()) return nullptr;
            return write;
        }
    }
    return nullptr;
}

const char* CommandName(int type) {
    constexpr int n = static_cast<int>(sizeof kCommandNames / sizeof kCommandNames[0]);
    return type >= 0 && type < n ? kCommandNames[type] : "Unknown";
}

const char* TapkoErrorText(int code) {
    for (const CErrorRow& row : kErrors)
        if (row.code == code) return row.text;
    return "Unknown";
}

// The module sends the code in hex, the table holds it in decimal: "!error $0102 " finds row 258,
// "Requested Object-Number is invalid". The blank after the code is required; without it the line
// counts as invalid.
std::string ErrorReplyText(const std::string& line) {
    const std::size_t dollar = line.find('$');
    const std::size_t blank = dollar == std::string::npos ? dollar : line.find(' ', dollar);
    std::uint32_t code = 0;
    if (blank == std::string::npos || !ReadHexNumber(line.substr(0, blank), dollar + 1, &code)) return InvalidResponseText(line);
    char text[400];
    std::snprintf(text, sizeof text, "ERROR 0x%04X \"%s\" received.", code, TapkoErrorText(static_cast<int>(code)));
    return text;
}

std::string ReadErrorText(const std::string& line) {
    const std::size_t blank1 = line.find(' ', 1);
    const std::size_t blank2 = blank1 == std::string::npos ? blank1 : line.find(' ', blank1 + 1);
    const std::size_t close = blank2 == std::string::npos ? blank2 : line.find(')', blank2 + 1);
    if (close == std::string::npos) return InvalidResponseText(line);
    return "Read ERROR received for Group Address: " + line.substr(blank2 + 1, close - blank2 - 1) + ".";
}

bool IsError(const std::string& line) { return StartsWith(line, "!error"); }
bool IsConfirmation(const std::string& line) { return StartsWith(line, "tdc") || StartsWith(line, "trc"); }
bool IsReadNegative(const std::string& line) { return StartsWith(line, "trn"); }
bool IsDataIndication(const std::string& line) { return StartsWith(line, "tdi"); }
