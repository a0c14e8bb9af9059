#pragma once

// The fixed-width names of the traces: methods 18 characters, message types 15.
const char* MethodName(int number);
const char* MessageTypeName(int type);
