#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"

// One category of listen modes of a zone controller (surround modes, ...): options with a label
// and either a code byte or a command text for the device.
class CModeCategory {
public:
    explicit CModeCategory(const CQMString& name) : m_name(name) {}

    CQMString Name() const { return m_name; }
    void AddOption(const CQMString& label, std::uint8_t code);
    void AddOption(const CQMString& label, const CQMString& command);
    // A command the device takes and the code by which it reports the option.
    void AddOption(const CQMString& label, const CQMString& command, std::uint8_t code);
    int NOptions() const { return static_cast<int>(m_options.size()); }
    CQMString OptionName(int i) const;
    std::uint8_t OptionBYTE(int i) const;
    CQMString OptionData(int i) const;

private:
    struct COption {
        CQMString label;
        std::uint8_t code;
        CQMString command;
    };
    const COption* Option(int i) const;

    CQMString m_name;
    std::vector<COption> m_options;
};
