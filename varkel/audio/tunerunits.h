#pragma once

// FM frequencies between the forms tuners report them in (CAudioTuner::SetStatus) and the unit
// the panels show for a source word (sourceword.h). AM (0.1 kHz) and satellite channels are the
// same on both sides.
namespace tunerunits {

// How a tuner holds its FM status.
enum class FmForm { MHzX10, TensOfKHz, KHz };

// The form of a status value: kHz with the sub-channel in the tens digit above 87000, 10 kHz (a
// 50 kHz tuner) from 8000, else MHz x 10.
FmForm FormOf(int status);
// The status in kHz with its sub-channel digit.
int ToKHz(int status);
int FromKHz(int kHz, FmForm form);
// The status in the word's unit, and back into the tuner's form; 0 stays 0 (no frequency).
int ToPanel(int status, int word);
int ToTuner(int value, int word, FmForm form);

}  // namespace tunerunits
