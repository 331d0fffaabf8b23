#include "PythonTestSupport.h"

#include "python/PythonLock.h"

#include <boost/make_shared.hpp>

#include <numeric>

namespace Veltrin::test
{

namespace
{

// Shuts the interpreter down once the tests of the process are done, so that
// it finalises while the program's statics still live.
class PythonEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { PythonContext::shutdown(); }
};

const ::testing::Environment* const pythonEnvironment =
    ::testing::AddGlobalTestEnvironment(new PythonEnvironment);

} // namespace

void ensurePythonStarted()
{
    if (!PythonContext::isRunning())
        PythonContext::init();
}

RecordingSink::RecordingSink() : m_record(boost::make_shared<Record>()) {}

ScriptOutputSink RecordingSink::sink() const
{
    const boost::shared_ptr<Record> record = m_record;
    return [record](const std::string& text)
    {
        const std::lock_guard<std::mutex> guard(record->mutex);
        record->pieces.push_back(text);
    };
}

std::vector<std::string> RecordingSink::pieces() const
{
    const std::lock_guard<std::mutex> guard(m_record->mutex);
    return m_record->pieces;
}

std::string RecordingSink::text() const
{
    const std::vector<std::string> all = pieces();
    return std::accumulate(all.begin(), all.end(), std::string());
}

void RecordingSink::clear()
{
    const std::lock_guard<std::mutex> guard(m_record->mutex);
    m_record->pieces.clear();
}

PyObjectPtr evaluate(const std::string& expression)
{
    PythonLock lock;
    PyObject* main = PyImport_AddModule("__main__");
    if (!main)
    {
        PyErr_Print();
        return PyObjectPtr();
    }
    PyObject* globals = PyModule_GetDict(main);
    PyObjectPtr result(PyRun_String(expression.c_str(), Py_eval_input, globals, globals));
    if (!result)
        PyErr_Print();
    return result;
}

void PythonTest::SetUp()
{
    ensurePythonStarted();
}

PythonContext PythonTest::makeContext(const std::string& name) const
{
    return PythonContext(output.sink(), name);
}

bool PythonTest::run(const std::string& source, const std::string& name) const
{
    PythonContext context(output.sink(), name);
    return context.runSource(source);
}

} // namespace Veltrin::test
