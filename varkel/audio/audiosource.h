#pragma once
#include "common/qmstring.h"

class CQMFile;

// One source input of a zone controller.
class CAudioSource {
public:
    static constexpr int kNoComponent = 0x7fff;

    CAudioSource() = default;
    virtual ~CAudioSource() = default;

    int ID() const { return m_nID; }
    void SetID(int id) { m_nID = id; }
    CQMString ConfigName() const { return m_configName; }
    void SetConfigName(const CQMString& name) { m_configName = name; }
    CQMString DisplayName() const { return m_displayName; }
    void SetDisplayName(const CQMString& name) { m_displayName = name; }
    CQMString InputName() const { return m_inputName; }
    void SetInputName(const CQMString& name) { m_inputName = name; }
    int InputID() const { return m_nInputID; }
    void SetInputID(int id) { m_nInputID = id; }
    // The component (a tuner, a player) that feeds this input, or kNoComponent.
    int SysCompID() const { return m_nSysCompID; }
    void SetSysCompID(int id) { m_nSysCompID = id; }
    // The audio interface whose layouts hold the controls of the device on this input (its
    // keypad pages), or kNoComponent; the house's, not saved with the source.
    int InterfaceID() const { return m_nInterfaceID; }
    void SetInterfaceID(int id) { m_nInterfaceID = id; }
    // What the source is: kWatched for a picture source (a disc player, a set-top box), else heard.
    static constexpr int kWatched = 2;
    int MediaKind() const { return m_nMediaKind; }
    void SetMediaKind(int kind) { m_nMediaKind = kind; }
    int IRPortRouting() const { return m_nIRPortRouting; }
    void SetIRPortRouting(int routing) { m_nIRPortRouting = routing; }
    // The input level as the configuration shows it ("+0", "-3").
    CQMString AudioInputValue() const { return m_audioInputValue; }
    void SetAudioInputValue(const CQMString& value) { m_audioInputValue = value; }
    CQMString AudioInputValidValues() const { return m_audioInputValidValues; }
    void SetAudioInputValidValues(const CQMString& values) { m_audioInputValidValues = values; }
    int InputConfigured() const { return m_bInputConfigured; }
    void SetInputConfigured(int configured) { m_bInputConfigured = configured; }

    int Read(CQMFile* file, int version);
    int Write(CQMFile* file, int version);

private:
    int m_nID = kNoComponent;
    CQMString m_configName;
    CQMString m_displayName;
    CQMString m_inputName;
    int m_nInputID = 0;
    int m_nSysCompID = kNoComponent;
    int m_nIRPortRouting = 0;
    int m_nMediaKind = 0;
    int m_nInterfaceID = kNoComponent;
    CQMString m_audioInputValue;
    CQMString m_audioInputValidValues;
    int m_bInputConfigured = 0;
};
