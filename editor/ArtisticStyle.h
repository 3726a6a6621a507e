// Artistic Style's plain function interface, as its documentation gives it:
// the text and the options go in, the formatted text comes back in memory
// the caller's allocation callback gave, and errors reach the error callback.
#pragma once

extern "C" {

typedef void (*AStyleErrorHandler)(int errorNumber, const char* errorMessage);
typedef char* (*AStyleMemoryAlloc)(unsigned long memoryNeeded);

// Null when no formatted text was produced.
char* AStyleMain(const char* textIn, const char* options, AStyleErrorHandler errorHandler,
                 AStyleMemoryAlloc memoryAlloc);
const char* AStyleGetVersion(void);
}
