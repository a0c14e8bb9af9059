#pragma once

// The pool tab, the pool pages' equipment and connection views, and the pool controls of
// layout pages (status window and circuit grid).
void RegisterPoolPages();
