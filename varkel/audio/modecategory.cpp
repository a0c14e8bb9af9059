/*
 * Keeps a category's options in the order they were added; the three getters go through one
 * bounds-checked lookup, so a bad index yields an empty or zero value.
 */
#include "varkel/audio/modecategory.h"

void CModeCategory::AddOption(const CQMString& label, std::uint8_t code) { m_options.push_back({label, code, {}}); }

void CModeCategory::AddOption(const CQMString& label, const CQMString& command) {
    m_options.push_back({label, 0, command});
}

void CModeCategory::AddOption(const CQMString& label, const CQMString& command, std::uint8_t code) {
    m_options.push_back({label, code, command});
}

// The pointer aims into the vector, so a later AddOption can invalidate it; use it at once.
const CModeCategory::COption* CModeCategory::Option(int i) const {
    return i >= 0 && i < NOptions() ? &m_options[static_cast<std::size_t>(i)] : nullptr;
}

CQMString CModeCategory::OptionName(int i) const { return Option(i) ? Option(i)->label : CQMString(); }
// Zero is ambiguous: a bad index and an option added with a command alone both give it.
std::uint8_t CModeCategory::OptionBYTE(int i) const { return Option(i) ? Option(i)->code : 0; }
CQMString CModeCategory::OptionData(int i) const { return Option(i) ? Option(i)->command : CQMString(); }
