#pragma once

// The interpreter lock. After start-up no thread holds it; every entry into
// the interpreter (a script run, a conversion, a native method called by a
// script) holds a PythonLock for its duration. Locks nest on one thread.
// A native call that waits for another thread which may need the
// interpreter holds a PythonUnlock while it waits.

#include "python/PythonApi.h"

namespace Veltrin
{

class PythonLock
{
public:
    // Blocks until the calling thread holds the lock; usable on any thread,
    // also one the interpreter has never seen. The interpreter must be running.
    PythonLock() : m_state(PyGILState_Ensure()) {}
    ~PythonLock() { PyGILState_Release(m_state); }
    PythonLock(const PythonLock&) = delete;
    PythonLock& operator=(const PythonLock&) = delete;

private:
    PyGILState_STATE m_state;
};

class PythonUnlock
{
public:
    // Releases the lock the calling thread holds (it must hold it) until the
    // destructor takes it back; no Python object may be touched in between.
    PythonUnlock() : m_state(PyEval_SaveThread()) {}
    ~PythonUnlock() { PyEval_RestoreThread(m_state); }
    PythonUnlock(const PythonUnlock&) = delete;
    PythonUnlock& operator=(const PythonUnlock&) = delete;

private:
    PyThreadState* m_state;
};

} // namespace Veltrin
