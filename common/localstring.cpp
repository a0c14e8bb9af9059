#include "common/localstring.h"

#include <cstring>

#include "common/qmassert.h"
#include "common/stringlib.h"

CQMString::CQMString(const char* key, const char* section) : CQMString() {
    if (!QM_VERIFY(key)) return;
    const CStringLib* dictionary = CStringLib::Instance();
    if (dictionary && dictionary->LookupXString(key, section, *this) > 0) return;
    Assign8(key, static_cast<int>(std::strlen(key)));
}

CQMString LoadLocalString(const char* key, const char* section, int upper) {
    CQMString text(key, section);
    if (upper) text.MakeUpper();
    return text;
}
