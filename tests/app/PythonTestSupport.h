#pragma once

// The embedded interpreter in the tests: started once per test process, on
// first use, and shut down when the tests end. Tests see what scripts print
// through a recording sink.

#include "python/PyObjectPtr.h"
#include "python/PythonContext.h"
#include "python/ScriptOutputSink.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace Veltrin::test
{

// Starts the interpreter unless it runs already.
void ensurePythonStarted();

// Records every piece a context writes, in order; safe on any thread. Copies
// share one record.
class RecordingSink
{
public:
    RecordingSink();

    ScriptOutputSink sink() const;
    std::vector<std::string> pieces() const;
    // All pieces joined.
    std::string text() const;
    void clear();

private:
    struct Record
    {
        mutable std::mutex mutex;
        std::vector<std::string> pieces;
    };
    boost::shared_ptr<Record> m_record;
};

// Evaluates `expression` in the main namespace; null with the error printed
// to standard error when it raises. Takes the lock itself; the caller needs
// it to use the result.
PyObjectPtr evaluate(const std::string& expression);

// Fixture of tests that run scripts: the interpreter runs, and `output`
// records what the contexts made through `makeContext` write.
class PythonTest : public ::testing::Test
{
protected:
    void SetUp() override;

    // A context named `name` writing to `output`.
    PythonContext makeContext(const std::string& name = "test.py") const;
    // Runs `source` in a context of its own named `name`.
    bool run(const std::string& source, const std::string& name = "test.py") const;

    RecordingSink output;
};

} // namespace Veltrin::test
