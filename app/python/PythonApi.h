#pragma once

// The one way this program includes the interpreter's API. Arguments parsed
// with a length ("y#", "s#") need PY_SSIZE_T_CLEAN; the build defines it for
// every file of the application, and this guard keeps a file compiled on its
// own from silently getting the old length type.

#ifndef PY_SSIZE_T_CLEAN
#define PY_SSIZE_T_CLEAN
#endif
#include <Python.h>
