#include "drivers/adcomdrv/adcomgfrtuner.h"

#include "drivers/adcomdrv/adcomgfr.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kFamilyTuners = 11;
constexpr std::uint8_t kFMBand = 'r';
constexpr std::uint8_t kAMBand = 'o';
constexpr std::uint8_t kSeekUp = 'a';
constexpr std::uint8_t kSeekDown = 'b';
constexpr std::uint8_t kPresetEntry = 'g';
// The receiver uses one code for plus ten and for the digit 9.
constexpr std::uint8_t kPlusTen = 0x7F;
constexpr std::uint8_t kDigits[] = {0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7C, 0x7E, 0x7F};

}  // namespace

CAdcomGFRTuner::CAdcomGFRTuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {
    m_nBaseSetting = 0;
}

CAdcomGFRTuner::~CAdcomGFRTuner() {
    if (CAdcomGFR* controller = m_pController) controller->ForgetTuner(this);
}

int CAdcomGFRTuner::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioTuner::ReadData(file, version) ? 1 : 0;
}

int CAdcomGFRTuner::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioTuner::WriteData(file, version) ? 1 : 0;
}

void CAdcomGFRTuner::RegisterEventServer() {
    CAudioTuner::RegisterEventServer();
    CEventServer::CheckCommand(ID(), 1366, kFamilyTuners, 1);
}

void CAdcomGFRTuner::SendKey(std::uint8_t code) {
    CAdcomGFR* controller = m_pController;
    if (!controller) {
        AssertWrap("adcomGFRTuner", 275);
        return;
    }
    controller->QueueCommand(CAdcomCommand('D', code));
}

int CAdcomGFRTuner::TunerFM(CAudioZone*) {
    if (!IsBandFM()) {
        SendKey(kFMBand);
        m_nBand = kBandFM;
    }
    return 1;
}

int CAdcomGFRTuner::TunerAM(CAudioZone*) {
    if (!IsBandAM()) {
        SendKey(kAMBand);
        m_nBand = kBandAM;
    }
    return 1;
}

int CAdcomGFRTuner::SeekUp(CAudioZone*) {
    SendKey(kSeekUp);
    return 1;
}

int CAdcomGFRTuner::SeekDown(CAudioZone*) {
    SendKey(kSeekDown);
    return 1;
}

CQMString CAdcomGFRTuner::ExCommandName(int index) {
    if (index < 0 || index >= kPresets) return CQMString("ERROR");
    CQMString name(CQMSTRING_CHAR);
    name.Format("Tune Preset %d", index + 1);
    return name;
}

// The preset index is keyed as it stands, in tens and a last digit; an index past what the keys
// can say sends nothing.
int CAdcomGFRTuner::ExecuteExCommand(int index) {
    int rest = index;
    int tens = 0;
    if (rest >= 30) {
        tens = 3;
        rest -= 30;
    } else if (rest >= 20) {
        tens = 2;
        rest -= 20;
    }
    if (rest >= 10) {
        ++tens;
        rest -= 10;
    }
    if (rest < 0 || rest > 9) return 1;
    SendKey(kPresetEntry);
    for (int i = 0; i < tens; ++i) SendKey(kPlusTen);
    SendKey(kDigits[rest]);
    return 1;
}
