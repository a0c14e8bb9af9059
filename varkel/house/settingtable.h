#pragma once
#include <mutex>
#include <string>
#include <vector>

class CQMMSG;

// The settings an object takes from the house file by name, each with its default and the form
// its text must have; the configuration client reads them back through GetConfig. Drivers declare
// every port and address they would otherwise fix as one, so a house can move them.
class CSettingTable {
public:
    enum class Kind { Text, Number, Port, Address };

    // A second declaration of a name gives it its new default and kind.
    void Declare(const std::string& name, const std::string& defaultText, Kind kind = Kind::Text);
    // Nonzero when the name is declared and the text has its kind's form.
    int Set(const std::string& name, const std::string& text);
    // The current text ("" for a name never declared), and as a number (0 when it is none).
    std::string Text(const std::string& name) const;
    int Int(const std::string& name) const;
    bool Empty() const;
    bool Declared(const std::string& name) const;
    // The count, then each name and text in the order declared; a secret's text goes out empty,
    // as the configuration client only ever sets it. 0 (nothing put) when none is declared.
    int PutConfig(CQMMSG* msg) const;

    // A setting whose name holds "Password" (in any case) is a secret: never traced, logged or shown.
    static bool IsSecret(const std::string& name);
    // The text as traces may show it.
    static std::string Shown(const std::string& name, const std::string& text);

private:
    struct CSetting {
        std::string name;
        std::string text;
        Kind kind;
    };
    static bool Fits(Kind kind, const std::string& text);
    CSetting* Find(const std::string& name);
    const CSetting* Find(const std::string& name) const;

    mutable std::mutex m_mutex;
    std::vector<CSetting> m_settings;
};
