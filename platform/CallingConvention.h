#pragma once

// The card library's entry points use the Windows API convention on 32-bit Windows
// (the callee pops its arguments) and the platform's own convention elsewhere.
#if defined(_WIN32) && !defined(_WIN64)
#define TARVIX_STDCALL __stdcall
#else
#define TARVIX_STDCALL
#endif
