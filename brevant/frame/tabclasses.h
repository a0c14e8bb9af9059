#pragma once
#include <functional>

class CMainTab;
class CQMQuery;

// The tab classes by kind of the controller's tab list. Each page library fills in its kinds at
// start-up, as it registers its controls, so that the frame builds their tabs without knowing
// their headers. A factory is handed the requests that the list entry sent.
using TabClassFactory = std::function<CMainTab*(int kind, CQMQuery* first, CQMQuery* second)>;

// An empty factory takes the kind out again.
void RegisterTabClass(int kind, TabClassFactory factory);
// The tab of the kind: the registered class, else the Home tab for kind 0 and a plain tab for
// the rest (of type 5000 + kind for the kinds of the list, of the kind itself for others).
CMainTab* MakeTab(int kind, CQMQuery* first, CQMQuery* second);
