#pragma once

class CClientLink;
class CQMMSG;

// The answer a client's request gets at once when no service of the controller serves it, where
// the client takes that answer as "none" or as a failure: a page then goes on without the data
// instead of waiting out its own time-out (up to 30 s, or 60 s for a screen-saver picture).
// Records whose asker knows no such answer get none. True when an answer was sent.
bool AnswerUnserved(CClientLink& link, const CQMMSG& record);
