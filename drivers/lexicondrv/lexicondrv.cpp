// The plug-in's exports: the Lexicon receiver, which is its own port, and its internal tuner.
#include "common/qmoblist.h"
#include "drivers/lexicondrv/lexicon.h"
#include "drivers/lexicondrv/lexicontuner.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

QM_PLUGIN_RECEIVER_AND_TUNER(CLexicon, "Lexicon RV-5, MV-5", CLexiconTuner, "Lexicon RV-5, MV-5 Internal AM/FM Tuner")
