// The plug-in's exports: the Adcom receiver, which is its own port, and its internal tuner.
#include "common/qmoblist.h"
#include "drivers/adcomdrv/adcomgfr.h"
#include "drivers/adcomdrv/adcomgfrtuner.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

QM_PLUGIN_RECEIVER_AND_TUNER(CAdcomGFR, "ADCOM GFR-700HD, GTP-870HD", CAdcomGFRTuner, "Adcom GFR-700 Internal AM/FM Tuner")
