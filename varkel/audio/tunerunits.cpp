#include "varkel/audio/tunerunits.h"

#include "varkel/audio/sourceword.h"

namespace tunerunits {

namespace {
constexpr int kLowestKHz = 87000;
constexpr int kLowestTensOfKHz = 8000;
}  // namespace

FmForm FormOf(int status) {
    if (status > kLowestKHz) return FmForm::KHz;
    return status >= kLowestTensOfKHz ? FmForm::TensOfKHz : FmForm::MHzX10;
}

int ToKHz(int status) {
    switch (FormOf(status)) {
        case FmForm::KHz: return status;
        case FmForm::TensOfKHz: return status * 10;
        case FmForm::MHzX10: break;
    }
    return status * 100;
}

int FromKHz(int kHz, FmForm form) {
    switch (form) {
        case FmForm::KHz: return kHz;
        case FmForm::TensOfKHz: return kHz / 10;
        case FmForm::MHzX10: break;
    }
    return kHz / 100;
}

int ToPanel(int status, int word) {
    if (status <= 0) return status;
    const int kHz = ToKHz(status);
    const int kind = sourceword::Kind(word);
    if (kind == sourceword::kEuro50kHz) return kHz / 10;
    if (kind == sourceword::kEuro100kHz || !(word & sourceword::kFMInKHz)) return kHz / 100;
    return kHz;
}

int ToTuner(int value, int word, FmForm form) {
    if (value <= 0) return value;
    const int kind = sourceword::Kind(word);
    int kHz = value * 100;
    if (kind == sourceword::kEuro50kHz) kHz = value * 10;
    else if (kind != sourceword::kEuro100kHz && (word & sourceword::kFMInKHz)) kHz = value;
    return FromKHz(kHz, form);
}

}  // namespace tunerunits
