#include "varkel/panels/sourcefamily.h"

#include "common/qmmsg.h"

void CSourceFamily::PutTrackList(CQMMSG& record, CAudioZone&, CSystemComponent&) { record.PutInt(0); }
