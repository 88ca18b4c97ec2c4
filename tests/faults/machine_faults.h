#pragma once
// Faults of the machine around a step, each made for the length of one scope and taken back
// when it ends: files nobody may change, a limit that stands in for a full disk, and another
// program holding files open. Each system makes them its own way (posix/, win32/); where one
// cannot make a fault, unavailable() of its class says why.

#ifdef _WIN32
#include "tests/faults/win32/machine_faults.h"
#else
#include "tests/faults/posix/machine_faults.h"
#endif
