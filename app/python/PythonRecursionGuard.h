#pragma once

#include "python/PythonApi.h"

namespace Veltrin
{

// Bounds the depth of native code that recurses through Python data, so that
// a list that contains itself raises RecursionError instead of exhausting the
// stack. Construct it with the interpreter lock held; when it reports false
// the RecursionError is pending and the caller must give up.
class PythonRecursionGuard
{
public:
    // `where` completes the message "maximum recursion depth exceeded...".
    explicit PythonRecursionGuard(const char* where) : m_entered(Py_EnterRecursiveCall(where) == 0) {}
    ~PythonRecursionGuard()
    {
        if (m_entered)
            Py_LeaveRecursiveCall();
    }
    PythonRecursionGuard(const PythonRecursionGuard&) = delete;
    PythonRecursionGuard& operator=(const PythonRecursionGuard&) = delete;

    explicit operator bool() const { return m_entered; }

private:
    bool m_entered;
};

} // namespace Veltrin
