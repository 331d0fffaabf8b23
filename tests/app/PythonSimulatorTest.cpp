// The scripts' Simulator objects in front of a recording driver: arguments
// reach the driver's slots converted, answers come back as Python objects,
// failures raise in the script, and only the application can bind an object
// to a driver.

#include "PythonTestSupport.h"

#include "python/NativeHandles.h"
#include "python/PyObjectPtr.h"
#include "python/PySimulator.h"
#include "python/PythonContext.h"
#include "python/PythonLock.h"

#include "heat_conduction_2d/SimulatorInterface.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::DescriptorList;
using ci::ParameterMap;
using Veltrin::PyObjectPtr;
using Veltrin::PySimulator;
using Veltrin::PythonLock;

// Builds the text by which the tests recognise a call: callText("getBoundaryInfo", 1, 2) gives
// "getBoundaryInfo(1,2)". The separator is empty before the first argument and a comma from then
// on. Numbers use the stream's default six digits, so 1.0 appears as 1 and the lowest finite
// double as -1.79769e+308; the expected strings in the tests depend on that.
template <class... Args> std::string callText(const char* name, const Args&... args)
{
    std::ostringstream text;
    text << name << '(';
    const char* separator = "";
    ((text << separator << args, separator = ","), ...);
    (void)separator; // set but never read for a call without arguments
    text << ')';
    return text.str();
}

// Records every call and answers with canned values that name the call, so a
// script can see which arguments arrived.
class RecordingDriver : public hc::i_simulator_t
{
public:
    // The four answers differ, so the returned number alone tells which overload ran. Each is an
    // exact binary fraction, so a script can compare it with ==.
    static constexpr double kTemperature2D = 21.5;
    static constexpr double kTemperature3D = -3.25;
    static constexpr double kFlow2D = 15.875;
    static constexpr double kFlow3D = 0.125;

    bool query_interface(const ci::iid_t&, void*) override { return false; }

    void getGeometryInfo(std::vector<ParameterMap>& out) const override
    {
        out = list(callText("getGeometryInfo"));
    }
    void getSpecialElementsInfo(int section, std::vector<ParameterMap>& out) const override
    {
        out = list(callText("getSpecialElementsInfo", section));
    }
    void getFillInfo(int section, std::vector<ParameterMap>& out) const override
    {
        out = list(callText("getFillInfo", section));
    }
    void getBoundaryInfo(int section, int fill, std::vector<ParameterMap>& out) const override
    {
        out = list(callText("getBoundaryInfo", section, fill));
    }
    void getBoundaryConditions(int section, int fill, int boundary,
                               std::vector<ParameterMap>& out) const override
    {
        out = list(callText("getBoundaryConditions", section, fill, boundary));
    }
    void getSimulationSettings(int section, int fill, int boundary, ParameterMap& out) const override
    {
        out = map(callText("getSimulationSettings", section, fill, boundary));
    }
    void getSettings(int section, int fill, int boundary, const std::string& name,
                     ParameterMap& out) const override
    {
        out = map(callText("getSettings", section, fill, boundary, name));
    }
    void getBoundaryTiming(int section, int fill, int boundary, ParameterMap& out) const override
    {
        out = map(callText("getBoundaryTiming", section, fill, boundary));
    }

    // Plays the run that the fields below describe: it notes the arguments, makes the progress
    // calls, runs the hook, sleeps, and only then throws, fails or succeeds. Both outputs are
    // written on success only, so a failed run leaves them as the caller passed them.
    bool simulate(int section, int fill, int boundary, const std::vector<int>& groupModes,
                  const std::vector<ParameterMap>& boundaryConditions, const ParameterMap& input,
                  ParameterMap& output, DescriptorList& outputDescriptors,
                  hc::SimulatorProgressFunction progress) override
    {
        // The count includes this run, so two overlapping runs would give at least one of them the
        // value 2, and maxActive would keep it.
        const int running = ++active;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            maxActive = std::max(maxActive, running);
        }
        record(callText("simulate", section, fill, boundary));
        // These copies are made without the mutex; the tests read them after the script has
        // returned.
        lastModes = groupModes;
        lastConditions = boundaryConditions;
        lastInput = input;
        progressAnswers.clear();
        bool stopped = false;
        for (const ProgressCall& call : progressCalls)
        {
            // An empty callback counts as a request to stop. The loop still goes on after a stop,
            // so that progressAnswers has one entry for each planned call and a test can see what
            // later calls were answered.
            const bool goOn = !progress.empty() && progress(call.first, call.second, call.text);
            progressAnswers.push_back(goOn);
            stopped = stopped || !goOn;
        }
        // The hook runs on the thread that called simulate and while the run still counts as
        // active, so a test can observe the state in the middle of a run.
        if (whileRunning)
            whileRunning();
        if (runTime.count() > 0)
            std::this_thread::sleep_for(runTime);
        // The run is counted out before the throw and the returns below, so a planned failure does
        // not leave it counted as active.
        --active;
        // A planned exception takes precedence over a stop and over succeed.
        if (throwText)
            throw std::runtime_error(*throwText);
        if (stopped || !succeed)
            return false;
        output = cannedOutput;
        outputDescriptors = cannedDescriptors;
        return true;
    }

    double sampleTemperature(double x, double y) const override
    {
        record(callText("sampleTemperature", x, y));
        return kTemperature2D;
    }
    double sampleTemperature(double x, double y, double z) const override
    {
        record(callText("sampleTemperature", x, y, z));
        return kTemperature3D;
    }
    double sampleFlow(double x, double y) const override
    {
        record(callText("sampleFlow", x, y));
        return kFlow2D;
    }
    double sampleFlow(double x, double y, double z) const override
    {
        record(callText("sampleFlow", x, y, z));
        return kFlow3D;
    }

    const std::string& getLastErrorString() const override { return errorText; }
    const std::string& getLastUnpreparedAnalysis() const override { return unpreparedText; }

    // Hands over the recorded calls and empties the list under one lock, so each case of a table
    // sees its own calls and not those of the case before.
    std::vector<std::string> takeCalls()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(calls, {});
    }

    struct ProgressCall
    {
        int first;
        int second;
        std::wstring text;
    };

    // What the next run does.
    std::vector<ProgressCall> progressCalls;
    bool succeed = true;
    std::string errorText;
    std::string unpreparedText;
    std::optional<std::string> throwText;
    // Thrown by record(), through which the queries, the sampling calls and simulate all pass.
    std::optional<std::string> getterThrowText;
    std::function<void()> whileRunning;
    std::chrono::milliseconds runTime{0};
    // The map holds values of any type, so the text is wrapped in std::string explicitly; a bare
    // literal would be stored as a different type.
    ParameterMap cannedOutput{{"q", 15.5}, {"name", std::string("wall")}};
    DescriptorList cannedDescriptors{ParameterMap{{"bind", std::string("q")}}};

    // What the last run received.
    std::vector<int> lastModes;
    std::vector<ParameterMap> lastConditions;
    ParameterMap lastInput;
    std::vector<bool> progressAnswers;
    int maxActive = 0;

private:
    // Notes the call first and throws afterwards, so a call that fails on purpose is still in the
    // list. The query and sampling slots are const, which is why this method is const and the list
    // and its mutex are mutable.
    void record(const std::string& call) const
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            calls.push_back(call);
        }
        if (getterThrowText)
            throw std::runtime_error(*getterThrowText);
    }
    std::vector<ParameterMap> list(const std::string& call) const
    {
        record(call);
        // The answer mixes a string, an int and a double over two maps, so a script can check both
        // the types and the order of the list.
        return {ParameterMap{{"call", call}, {"n", 3}}, ParameterMap{{"x", 2.5}}};
    }
    ParameterMap map(const std::string& call) const
    {
        record(call);
        return ParameterMap{{"call", call}, {"x", 2.5}};
    }

    mutable std::mutex mutex;
    mutable std::vector<std::string> calls;
    std::atomic<int> active{0};
};

// What a script came to. The two texts stay empty when ok is true.
struct ScriptOutcome
{
    bool ok = false;
    std::string errorType;
    std::string errorText;
};

// Gives each test its own driver and its own dictionary of globals, in which "sim" is a Simulator
// object bound to that driver. run() and holds() work on this same dictionary, so a name that one
// script sets can be checked by a later expression.
class PythonSimulatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The interpreter has to exist before its lock can be taken, so this call comes before the
        // PythonLock.
        Veltrin::test::ensurePythonStarted();
        const PythonLock lock;
        module.reset(PyImport_ImportModule("Veltrin"));
        // A fatal failure in SetUp skips the test body but not TearDown, so TearDown has to cope
        // with globals that were never made.
        ASSERT_TRUE(module) << pendingError();
        globals.reset(PyDict_New());
        ASSERT_TRUE(globals);
        const PyObjectPtr builtins(PyImport_ImportModule("builtins"));
        // The dictionary takes a reference of its own, so the local pointers of this method may
        // release theirs when it ends.
        ASSERT_EQ(PyDict_SetItemString(globals.get(), "__builtins__", builtins.get()), 0);
        ASSERT_EQ(PyDict_SetItemString(globals.get(), "Veltrin", module.get()), 0);
        // The fixture and the script's object both own this simulator; the test that resets native
        // depends on that.
        native = boost::make_shared<PySimulator>(module, driver, progressFunction());
        const PyObjectPtr object = Veltrin::makeSimulatorObject(module.get(), native);
        ASSERT_TRUE(object) << pendingError();
        ASSERT_EQ(PyDict_SetItemString(globals.get(), "sim", object.get()), 0);
    }

    void TearDown() override
    {
        const PythonLock lock;
        // A function defined by a script refers to the globals that contain it, a cycle that
        // reference counts alone do not free. Clearing the dictionary breaks it, and it happens
        // under the lock because it destroys Python objects.
        if (globals)
            PyDict_Clear(globals.get());
    }

    // Makes the callback that the application would supply. It answers true until the number of
    // calls seen reaches stopAfter: with 2, the first call gives 1 < 2 and goes on, the second
    // gives 2 < 2 and stops. The callback holds a plain pointer to the fixture, so it must not be
    // called after the test has ended.
    hc::SimulatorProgressFunction progressFunction()
    {
        return [this](int first, int second, const std::wstring& text)
        {
            const std::lock_guard<std::mutex> lock(progressMutex);
            progressSeen.push_back({first, second, text});
            return progressSeen.size() < stopAfter;
        };
    }

    // The type and text of the pending Python error, which is cleared.
    static std::string pendingError()
    {
        ScriptOutcome outcome = fetchError();
        return outcome.errorType + ": " + outcome.errorText;
    }

    // Takes the pending error out of the interpreter and turns it into plain strings, which remain
    // usable after the lock is released. The caller must hold the lock and be on the thread that
    // raised the error, because the pending error belongs to that thread. With no error pending,
    // both texts are empty.
    static ScriptOutcome fetchError()
    {
        ScriptOutcome outcome;
        PyObject* type = nullptr;
        PyObject* value = nullptr;
        PyObject* traceback = nullptr;
        PyErr_Fetch(&type, &value, &traceback);
        PyErr_NormalizeException(&type, &value, &traceback);
        // PyErr_Fetch hands over owned references, and normalising may replace any of the three.
        // The owning pointers are therefore made only after that step; made earlier, they could
        // release objects that had already been exchanged.
        const PyObjectPtr typeRef(type);
        const PyObjectPtr valueRef(value);
        const PyObjectPtr tracebackRef(traceback);
        // For a built-in exception this is the bare name, such as "TypeError", which is what the
        // tests compare with.
        if (type != nullptr)
            outcome.errorType = reinterpret_cast<PyTypeObject*>(type)->tp_name;
        if (value != nullptr)
        {
            const PyObjectPtr text(PyObject_Str(value));
            if (text && PyUnicode_Check(text.get()))
                outcome.errorText = PyUnicode_AsUTF8(text.get());
            // Turning the value into text can itself raise. That second error is dropped here so
            // that the next Python call does not start with an error pending.
            PyErr_Clear();
        }
        return outcome;
    }

    // Runs the code as a module body with the fixture's dictionary for both globals and locals, so
    // that its assignments outlive the call. A failure is fetched before the lock is released.
    ScriptOutcome run(const std::string& code)
    {
        const PythonLock lock;
        const PyObjectPtr result(PyRun_String(code.c_str(), Py_file_input, globals.get(), globals.get()));
        if (result)
            return ScriptOutcome{true, {}, {}};
        return fetchError();
    }

    // The truth of a Python expression over the script's globals.
    bool holds(const std::string& expression)
    {
        const PythonLock lock;
        const PyObjectPtr result(
            PyRun_String(expression.c_str(), Py_eval_input, globals.get(), globals.get()));
        if (!result)
        {
            ADD_FAILURE() << expression << ": " << pendingError();
            return false;
        }
        // PyObject_IsTrue gives -1 when the truth test itself raises; comparing with 1 makes that
        // count as false.
        return PyObject_IsTrue(result.get()) == 1;
    }

    // Takes over the reference it is given: the dictionary adds its own and the local pointer
    // drops this one. A null, as left by a failed creation, ends in a test failure and not in a
    // dictionary entry.
    void setGlobal(const char* name, PyObject* newRef)
    {
        const PythonLock lock;
        const PyObjectPtr value(newRef);
        ASSERT_TRUE(value);
        ASSERT_EQ(PyDict_SetItemString(globals.get(), name, value.get()), 0);
    }

    void setBytes(const char* name, const std::string& bytes)
    {
        // The object is created in the argument of setGlobal, before that method takes its lock,
        // so the lock is needed here already. It is then taken a second time on the same thread.
        const PythonLock lock;
        // The explicit size keeps zero bytes, so a buffer made only of zeros arrives at its full
        // length.
        setGlobal(name, PyBytes_FromStringAndSize(bytes.data(), static_cast<Py_ssize_t>(bytes.size())));
    }

    void setText(const char* name, const std::string& text)
    {
        const PythonLock lock;
        setGlobal(name, PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size())));
    }

    boost::shared_ptr<RecordingDriver> driver = boost::make_shared<RecordingDriver>();
    PyObjectPtr module;
    PyObjectPtr globals;
    boost::shared_ptr<PySimulator> native;

    std::mutex progressMutex;
    std::vector<RecordingDriver::ProgressCall> progressSeen;
    // Far above the three progress calls that a test makes, so the callback does not stop a run
    // unless a test lowers this.
    std::size_t stopAfter = 1000;
};

TEST_F(PythonSimulatorTest, QueriesCallTheirDriverSlotAndAnswerConvertedValues)
{
    struct Case
    {
        const char* script;
        const char* call;
        bool dict;
    };
    // Where a query takes several numbers they differ from each other, so swapped arguments would
    // change the recorded text. The last member says whether the answer is one dict or a list of
    // dicts.
    const std::vector<Case> cases = {
        {"sim.getGeometryInfo()", "getGeometryInfo()", false},
        // Arguments are ignored here.
        {"sim.getGeometryInfo(1, 2)", "getGeometryInfo()", false},
        {"sim.getSpecialElementsInfo(3)", "getSpecialElementsInfo(3)", false},
        {"sim.getFillInfo(4)", "getFillInfo(4)", false},
        {"sim.getBoundaryInfo(1, 2)", "getBoundaryInfo(1,2)", false},
        {"sim.getBoundaryConditions(1, 2, 3)", "getBoundaryConditions(1,2,3)", false},
        {"sim.getSimulationSettings(4, 5, 6)", "getSimulationSettings(4,5,6)", true},
        {"sim.getSettings(1, 0, 2, 'rendering')", "getSettings(1,0,2,rendering)", true},
        {"sim.getBoundaryTiming(-1, 7, 8)", "getBoundaryTiming(-1,7,8)", true},
    };
    for (const Case& c : cases)
    {
        const ScriptOutcome outcome = run(std::string("r = ") + c.script);
        ASSERT_TRUE(outcome.ok) << c.script << ": " << outcome.errorType << ": " << outcome.errorText;
        EXPECT_EQ(driver->takeCalls(), std::vector<std::string>{c.call}) << c.script;
        // The expected text goes in as a Python variable and not as part of the expression, so it
        // needs no quoting.
        setText("expected_call", c.call);
        if (c.dict)
            EXPECT_TRUE(holds("type(r) is dict and r == {'call': expected_call, 'x': 2.5}")) << c.script;
        else
            EXPECT_TRUE(holds("type(r) is list and r == [{'call': expected_call, 'n': 3}, {'x': 2.5}]"))
                << c.script;
    }
}

TEST_F(PythonSimulatorTest, SamplingUsesThe2DSlotUnlessAThirdCoordinateIsGiven)
{
    struct Case
    {
        const char* script;
        const char* call;
        double answer;
    };
    // The largest finite double as third coordinate means that none was given, and the 2D slot is
    // called. Other values select the 3D slot, also 0.0 and the negative of that same number, so
    // neither zero nor a test on magnitude alone may stand for "absent".
    const std::vector<Case> cases = {
        {"sim.sampleTemperature(1.5, 2.5)", "sampleTemperature(1.5,2.5)", RecordingDriver::kTemperature2D},
        {"sim.sampleTemperature(1.5, 2.5, 1.7976931348623157e308)", "sampleTemperature(1.5,2.5)",
         RecordingDriver::kTemperature2D},
        {"sim.sampleTemperature(1, 2)", "sampleTemperature(1,2)", RecordingDriver::kTemperature2D},
        {"sim.sampleTemperature(1.5, 2.5, 0.0)", "sampleTemperature(1.5,2.5,0)",
         RecordingDriver::kTemperature3D},
        {"sim.sampleTemperature(1.5, 2.5, -1.7976931348623157e308)",
         "sampleTemperature(1.5,2.5,-1.79769e+308)", RecordingDriver::kTemperature3D},
        {"sim.sampleFlow(0.25, 0.75)", "sampleFlow(0.25,0.75)", RecordingDriver::kFlow2D},
        {"sim.sampleFlow(0.25, 0.75, 1.7976931348623157e308)", "sampleFlow(0.25,0.75)",
         RecordingDriver::kFlow2D},
        {"sim.sampleFlow(0.25, 0.75, 3.5)", "sampleFlow(0.25,0.75,3.5)", RecordingDriver::kFlow3D},
    };
    for (const Case& c : cases)
    {
        const ScriptOutcome outcome = run(std::string("r = ") + c.script);
        ASSERT_TRUE(outcome.ok) << c.script << ": " << outcome.errorType << ": " << outcome.errorText;
        EXPECT_EQ(driver->takeCalls(), std::vector<std::string>{c.call}) << c.script;
        std::ostringstream check;
        // Seventeen significant digits bring any double back unchanged, so the script compares
        // with the exact value.
        check.precision(17);
        check << "type(r) is float and r == " << c.answer;
        EXPECT_TRUE(holds(check.str())) << c.script;
    }
}

TEST_F(PythonSimulatorTest, SimulateHandsTheConvertedArgumentsToTheDriverAndAnswersATuple)
{
    const ScriptOutcome outcome =
        run("r = sim.simulate(1, 2, 3, [4, 5], [{'id': 0, 'temperature': 20.0}, {}], "
            "{'global_parameters': {'t': 1.5}, 'name': 'x'})");
    ASSERT_TRUE(outcome.ok) << outcome.errorType << ": " << outcome.errorText;
    EXPECT_EQ(driver->takeCalls(), std::vector<std::string>{"simulate(1,2,3)"});
    EXPECT_EQ(driver->lastModes, (std::vector<int>{4, 5}));
    ASSERT_EQ(driver->lastConditions.size(), 2u);
    // any_cast throws when the stored type is not exactly the one asked for, so these lines check
    // the type as well: the Python 0 must arrive as an int and 20.0 as a double.
    EXPECT_EQ(boost::any_cast<int>(driver->lastConditions[0].at("id")), 0);
    EXPECT_EQ(boost::any_cast<double>(driver->lastConditions[0].at("temperature")), 20.0);
    // An empty dict must keep its place in the list and arrive as an empty map.
    EXPECT_TRUE(driver->lastConditions[1].empty());
    // The cast to a reference avoids a copy of the nested map; it stays valid while lastInput is
    // not assigned again.
    const auto& global = boost::any_cast<const ParameterMap&>(driver->lastInput.at("global_parameters"));
    EXPECT_EQ(boost::any_cast<double>(global.at("t")), 1.5);
    EXPECT_EQ(boost::any_cast<std::string>(driver->lastInput.at("name")), "x");

    EXPECT_TRUE(holds("type(r) is tuple and len(r) == 2"));
    EXPECT_TRUE(holds("r[0] == {'q': 15.5, 'name': 'wall'}"));
    EXPECT_TRUE(holds("r[1] == [{'bind': 'q'}]"));
}

TEST_F(PythonSimulatorTest, ArgumentsThatDoNotParseOrConvertRaiseTypeErrorWithoutReachingTheDriver)
{
    struct Case
    {
        const char* script;
        // Expected in the message; empty: the parser's own text.
        const char* names;
    };
    // Rows with an empty text already fail when the arguments are parsed, for example a tuple
    // where a list is required. Rows with a number pass that stage and fail when an element is
    // converted; positions count from 1, so the modes are argument 4, the conditions 5 and the
    // input 6. True is refused as a mode although Python's bool is a subclass of int, and a bad
    // value is found at any depth shown here, such as the set inside three dicts.
    const std::vector<Case> cases = {
        {"sim.simulate(0, 0, 0, (1, 2), [], {})", ""},
        {"sim.simulate(0, 0, 0, [], ({},), {})", ""},
        {"sim.simulate(0, 0, 0, [], [], [])", ""},
        {"sim.simulate(0, 0, 0, [], [])", ""},
        {"sim.simulate('0', 0, 0, [], [], {})", ""},
        {"sim.simulate(0, 0, 0, [1.5], [], {})", "argument 4"},
        {"sim.simulate(0, 0, 0, [1, True], [], {})", "argument 4"},
        {"sim.simulate(0, 0, 0, [[1]], [], {})", "argument 4"},
        {"sim.simulate(0, 0, 0, [None], [], {})", "argument 4"},
        {"sim.simulate(0, 0, 0, [], [1], {})", "argument 5"},
        {"sim.simulate(0, 0, 0, [], [{'a': None}], {})", "argument 5"},
        {"sim.simulate(0, 0, 0, [], [{1: 'a'}], {})", "argument 5"},
        {"sim.simulate(0, 0, 0, [], [], {'a': (1,)})", "argument 6"},
        {"sim.simulate(0, 0, 0, [], [], {'a': {'b': {'c': {None}}}})", "argument 6"},
        {"sim.simulate(0, 0, 0, [], [], {2: 'a'})", "argument 6"},
        {"sim.getSpecialElementsInfo()", ""},
        {"sim.getFillInfo('a')", ""},
        {"sim.getBoundaryInfo(1)", ""},
        {"sim.getSettings(0, 0, 0, 5)", ""},
        {"sim.getBoundaryTiming(0, 0)", ""},
        {"sim.sampleTemperature(1.0)", ""},
        {"sim.sampleFlow('a', 1.0)", ""},
    };
    for (const Case& c : cases)
    {
        const ScriptOutcome outcome = run(c.script);
        EXPECT_FALSE(outcome.ok) << c.script;
        EXPECT_EQ(outcome.errorType, "TypeError") << c.script << ": " << outcome.errorText;
        // Searching for an empty text succeeds at position 0, so rows without an expected text
        // accept whatever message came.
        EXPECT_NE(outcome.errorText.find(c.names), std::string::npos)
            << c.script << ": " << outcome.errorText;
        EXPECT_TRUE(driver->takeCalls().empty()) << c.script;
    }
}

TEST_F(PythonSimulatorTest, AnArgumentThatOverflowsNamesItsCause)
{
    // 2**63 is one more than the largest signed 64-bit integer, so reading the number fails with
    // an OverflowError, which has to survive as the cause of the TypeError. The exception is
    // copied to another name because Python deletes "e" at the end of the except block.
    ASSERT_TRUE(run("try:\n"
                    "    sim.simulate(0, 0, 0, [2**63], [], {})\n"
                    "except TypeError as e:\n"
                    "    error = e\n")
                    .ok);
    EXPECT_TRUE(holds("'argument 4' in str(error) and isinstance(error.__cause__, OverflowError)"));
    EXPECT_TRUE(driver->takeCalls().empty());
}

TEST_F(PythonSimulatorTest, AFailedRunRaisesRuntimeErrorWithTheDriversText)
{
    struct Case
    {
        const char* name;
        std::string errorText;
        std::optional<std::string> throwText;
        std::string expected;
    };
    // The driver's own text is used when there is one, a fixed sentence when it is empty, and the
    // text of the exception when the driver throws. The last row has a byte that is not valid in
    // UTF-8; it arrives as the replacement character U+FFFD, whose UTF-8 form is ef bf bd.
    const std::vector<Case> cases = {
        {"driver's reason", "Section 7 does not exist: the project has 1 section(s).", std::nullopt,
         "Section 7 does not exist: the project has 1 section(s)."},
        {"no reason", "", std::nullopt, "Simulation failed"},
        {"native exception", "", std::string("bad_weak_ptr"), "bad_weak_ptr"},
        {"text that is not UTF-8", "bad \xff byte", std::nullopt, "bad \xef\xbf\xbd byte"},
    };
    for (const Case& c : cases)
    {
        // The driver is shared by all rows, so each row sets all three fields and nothing carries
        // over from the row before.
        driver->succeed = false;
        driver->errorText = c.errorText;
        driver->throwText = c.throwText;
        const ScriptOutcome outcome = run("sim.simulate(0, 0, 0, [], [], {})");
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.errorType, "RuntimeError") << c.name;
        EXPECT_EQ(outcome.errorText, c.expected) << c.name;
    }
}

// A run the project's conditions cannot prepare raises the module's own RuntimeError with the
// driver's reason for the user; a script that rebound the name gets a plain RuntimeError.
TEST_F(PythonSimulatorTest, ARunItsConditionsCannotPrepareRaisesAnalysisUnavailable)
{
    // Both texts are set, and the expected message below is the second one: the reason for the
    // user wins over the general error text.
    driver->succeed = false;
    driver->errorText = "Humidity of boundary condition \"Room\" must be coupled";
    driver->unpreparedText = "The mould analysis cannot be computed: \xc3\xa9";
    ScriptOutcome outcome = run("sim.simulate(0, 0, 0, [], [], {})");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.errorType, "AnalysisUnavailable");
    EXPECT_EQ(outcome.errorText, "The mould analysis cannot be computed: \xc3\xa9");
    // The handler names RuntimeError, so this also checks that scripts which know only the
    // built-in class still catch the new one.
    EXPECT_TRUE(run("import Veltrin\n"
                    "try:\n"
                    "    sim.simulate(0, 0, 0, [], [], {})\n"
                    "except RuntimeError as error:\n"
                    "    caught = isinstance(error, Veltrin.AnalysisUnavailable)\n")
                    .ok);
    EXPECT_TRUE(holds("caught"));

    // Python keeps one module object for the whole process, so the changed name would be seen by
    // later tests as well. The class is kept under another name and put back below.
    ASSERT_TRUE(run("import Veltrin\nkept = Veltrin.AnalysisUnavailable\nVeltrin.AnalysisUnavailable = 3\n").ok);
    outcome = run("sim.simulate(0, 0, 0, [], [], {})");
    EXPECT_EQ(outcome.errorType, "RuntimeError");
    EXPECT_EQ(outcome.errorText, "The mould analysis cannot be computed: \xc3\xa9");
    ASSERT_TRUE(run("Veltrin.AnalysisUnavailable = kept\n").ok);

    // Without the driver's reason the run's failure is the plain one.
    driver->unpreparedText.clear();
    outcome = run("sim.simulate(0, 0, 0, [], [], {})");
    EXPECT_EQ(outcome.errorType, "RuntimeError");
    EXPECT_EQ(outcome.errorText, "Humidity of boundary condition \"Room\" must be coupled");
}

TEST_F(PythonSimulatorTest, AFailedRunEndsTheScriptWithItsTracebackInTheContextsOutput)
{
    driver->succeed = false;
    driver->errorText = "Fill 2 does not exist: section 0 has 1 fill(s).";
    Veltrin::test::RecordingSink output;
    Veltrin::PythonContext context(output.sink(), "simulation.py");
    {
        // The lock is held only around the direct calls on the dictionary and is released before
        // runSource is called.
        const PythonLock lock;
        // PyDict_GetItemString returns a borrowed reference, which needs no release; the context's
        // dictionary adds a reference of its own.
        ASSERT_EQ(PyDict_SetItemString(context.getMainDict(), "Simulator",
                                       PyDict_GetItemString(globals.get(), "sim")),
                  0);
    }
    EXPECT_FALSE(context.runSource("Simulator.simulate(0, 2, 0, [], [], {})\nreached = True\n"));
    {
        const PythonLock lock;
        // The error must end the script at its first line, so the assignment on the second has not
        // happened. A missing key gives null here without raising an error.
        EXPECT_EQ(PyDict_GetItemString(context.getMainDict(), "reached"), nullptr);
        // Drops the context's reference to the simulator while the lock is held, before the
        // context itself goes away.
        PyDict_DelItemString(context.getMainDict(), "Simulator");
    }
    const std::string text = output.text();
    // The name given to the context's constructor must appear in the traceback, so that the user
    // can tell which script failed.
    EXPECT_NE(text.find("simulation.py"), std::string::npos) << text;
    EXPECT_NE(text.find("RuntimeError: Fill 2 does not exist: section 0 has 1 fill(s)."), std::string::npos)
        << text;
}

TEST_F(PythonSimulatorTest, ANativeExceptionOfAQueryRaisesRuntimeError)
{
    // The recording driver throws from inside the slot. The three scripts cover the three kinds of
    // answer: a list, a dict and a number.
    driver->getterThrowText = "the project is gone";
    for (const char* script :
         {"sim.getGeometryInfo()", "sim.getSettings(0, 0, 0, 'a')", "sim.sampleFlow(0, 0)"})
    {
        const ScriptOutcome outcome = run(script);
        EXPECT_FALSE(outcome.ok) << script;
        EXPECT_EQ(outcome.errorType, "RuntimeError") << script;
        EXPECT_EQ(outcome.errorText, "the project is gone") << script;
    }
}

TEST_F(PythonSimulatorTest, TheProgressCallbackReachesTheDriverWithItsAnswers)
{
    driver->progressCalls = {{250, 0, L"Simulating"}, {-1, 10, L""}, {-1, 10, L""}};
    ASSERT_TRUE(run("sim.simulate(0, 0, 0, [], [], {})").ok);
    // One answer for each of the three planned calls; all are true because the count stays far
    // below stopAfter.
    EXPECT_EQ(driver->progressAnswers, (std::vector<bool>{true, true, true}));
    ASSERT_EQ(progressSeen.size(), 3u);
    EXPECT_EQ(progressSeen[0].first, 250);
    EXPECT_EQ(progressSeen[0].text, L"Simulating");
    EXPECT_EQ(progressSeen[2].second, 10);

    // A stop: the callback answers false from its second call on, the
    // driver sees it and ends the run without a reason.
    progressSeen.clear();
    // The list was just emptied, so counting starts again: the sizes 1, 2 and 3 compared with 2
    // give true, false, false.
    stopAfter = 2;
    const ScriptOutcome stopped = run("sim.simulate(0, 0, 0, [], [], {})");
    EXPECT_EQ(driver->progressAnswers, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(stopped.errorType, "RuntimeError");
    // The driver's error text is still empty, so a stopped run reports the same sentence as a
    // failure without a reason.
    EXPECT_EQ(stopped.errorText, "Simulation failed");
}

TEST_F(PythonSimulatorTest, TheDriverRunsWithTheInterpreterLockReleased)
{
    // Declared outside the hook because the thread is joined only after the run has returned.
    std::thread other;
    std::atomic<bool> otherRan{false};
    bool otherRanDuringTheRun = false;
    driver->whileRunning = [&]
    {
        other = std::thread(
            [&]
            {
                // If the lock were still held during the run, this thread would wait here until
                // simulate returned, and the flag would stay false for the whole of the hook.
                const PythonLock lock;
                PyRun_SimpleString("pass");
                otherRan = true;
            });
        // The time limit turns a lock that is not released into a failed expectation instead of a
        // hang: the hook gives up after ten seconds, the run ends, and the other thread can then
        // finish and be joined.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!otherRan && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The flag is copied inside the hook because the thread will set it sooner or later
        // anyway; only its value during the run proves anything.
        otherRanDuringTheRun = otherRan;
    };
    ASSERT_TRUE(run("sim.simulate(0, 0, 0, [], [], {})").ok);
    other.join();
    EXPECT_TRUE(otherRanDuringTheRun);
}

TEST_F(PythonSimulatorTest, ScriptThreadsReachTheDriverOneAtATime)
{
    // The pause keeps each run active long enough for the other threads to arrive, so runs that
    // were not serialised would very likely overlap and raise maxActive above 1.
    driver->runTime = std::chrono::milliseconds(20);
    ASSERT_TRUE(run("import threading\n"
                    "def go():\n"
                    "    sim.simulate(0, 0, 0, [], [], {})\n"
                    "    sim.sampleFlow(0, 0)\n"
                    "threads = [threading.Thread(target=go) for _ in range(4)]\n"
                    "for t in threads: t.start()\n"
                    "for t in threads: t.join()\n")
                    .ok);
    // Four threads make two calls each. The count matters because an exception inside a Python
    // thread does not make the script fail; it would only leave calls missing.
    EXPECT_EQ(driver->takeCalls().size(), 8u);
    EXPECT_EQ(driver->maxActive, 1);
}

TEST_F(PythonSimulatorTest, OnlyLiveHandlesOfTheApplicationMakeASimulator)
{
    // The lease is held until the end of the test, because its token is used again in the last
    // part and has to be live there.
    const Veltrin::NativeHandleLease ownLease = Veltrin::lendHandle(native);
    const std::string token = ownLease.bytes();
    ASSERT_FALSE(token.empty());

    std::string stale;
    boost::weak_ptr<PySimulator> staleNative;
    {
        const auto gone = boost::make_shared<PySimulator>(module, driver, progressFunction());
        staleNative = gone;
        // The lease is a temporary that ends with this statement, and only its bytes are kept. The
        // simulator ends with the block, so the token then refers to nothing.
        stale = Veltrin::lendHandle(gone).bytes();
    }
    ASSERT_TRUE(staleNative.expired());
    // This token is live but stands for an int, so being known is not enough: the type has to
    // match as well.
    const Veltrin::NativeHandleLease otherTypeLease = Veltrin::lendHandle(boost::make_shared<int>(5));

    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(39);
    std::string randomToken(token.size(), '\0');
    for (char& c : randomToken)
        c = static_cast<char>(random());
    std::string flipped = token;
    // Changes only the lowest bit of the last byte, so a comparison that stopped early or looked
    // at a prefix would accept it.
    flipped.back() = static_cast<char>(flipped.back() ^ 1);

    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // The rows cover wrong lengths in both directions, wrong contents at the right length, and
    // real tokens that are out of date or of the wrong type. All are bytes objects, so they pass
    // the argument parser and have to be refused as a ValueError.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"short", "abc"},
        {"zeros of the token's size", std::string(token.size(), '\0')},
        {"random bytes of the token's size", randomToken},
        {"one bit off", flipped},
        {"token and more", token + "x"},
        {"half a token", token.substr(0, token.size() / 2)},
        {"stale token", stale},
        {"token of another type", otherTypeLease.bytes()},
    };
    for (const Case& c : cases)
    {
        setBytes("buffer", c.bytes);
        const ScriptOutcome outcome = run("made = Veltrin.Simulator(buffer)");
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.errorType, "ValueError") << c.name << ": " << outcome.errorText;
        // The constructor raised before the assignment, so no object may be left under this name.
        EXPECT_TRUE(holds("'made' not in globals()")) << c.name;
    }
    EXPECT_TRUE(staleNative.expired());

    // These calls fail on the kind of argument and not on its contents, hence TypeError. A
    // bytearray is refused too, although it also holds bytes.
    for (const char* script : {"made = Veltrin.Simulator()", "made = Veltrin.Simulator('text')",
                               "made = Veltrin.Simulator(bytearray(16))", "made = Veltrin.Simulator(None)"})
    {
        const ScriptOutcome outcome = run(script);
        EXPECT_EQ(outcome.errorType, "TypeError") << script;
        EXPECT_TRUE(holds("'made' not in globals()")) << script;
    }

    // The live token works, by position and by keyword, and also for a subclass.
    setBytes("buffer", token);
    // The same token makes three objects, so using it does not use it up. All three are bound to
    // the fixture's driver, which therefore sees three calls.
    ASSERT_TRUE(run("a = Veltrin.Simulator(buffer)\n"
                    "b = Veltrin.Simulator(buffer=buffer)\n"
                    "class Sub(Veltrin.Simulator):\n"
                    "    pass\n"
                    "c = Sub(buffer)\n"
                    "r = [a.sampleFlow(0, 0), b.sampleFlow(0, 0), c.sampleFlow(0, 0)]\n")
                    .ok);
    EXPECT_EQ(driver->takeCalls().size(), 3u);
}

TEST_F(PythonSimulatorTest, AnObjectThatWasNeverInitialisedRaisesRuntimeError)
{
    // Two ways to get an object without the base class's __init__ having run: calling __new__
    // alone, and a subclass whose __init__ does not call the base. Neither object has a native
    // simulator behind it.
    ASSERT_TRUE(run("bare = Veltrin.Simulator.__new__(Veltrin.Simulator)\n"
                    "class Lazy(Veltrin.Simulator):\n"
                    "    def __init__(self):\n"
                    "        pass\n"
                    "lazy = Lazy()\n")
                    .ok);
    // The arguments are valid for each method, so the error can only come from the missing
    // simulator and not from parsing, which would raise TypeError.
    const std::vector<std::string> calls = {
        "getGeometryInfo()",
        "getSpecialElementsInfo(0)",
        "getFillInfo(0)",
        "getBoundaryInfo(0, 0)",
        "getBoundaryConditions(0, 0, 0)",
        "getSimulationSettings(0, 0, 0)",
        "getSettings(0, 0, 0, 'a')",
        "getBoundaryTiming(0, 0, 0)",
        "simulate(0, 0, 0, [], [], {})",
        "sampleTemperature(0, 0)",
        "sampleFlow(0, 0, 1)",
    };
    for (const char* object : {"bare", "lazy"})
        for (const std::string& call : calls)
        {
            const ScriptOutcome outcome = run(std::string(object) + "." + call);
            EXPECT_EQ(outcome.errorType, "RuntimeError") << object << "." << call;
        }
    EXPECT_TRUE(driver->takeCalls().empty());
}

TEST_F(PythonSimulatorTest, AnObjectSharesTheNativeSimulatorAndAnotherInitialisationReplacesIt)
{
    // A weak pointer watches the simulator without keeping it alive, so expired() tells whether
    // any owner is left.
    const boost::weak_ptr<PySimulator> first = native;
    native.reset();
    EXPECT_FALSE(first.expired()) << "the script's object keeps the native simulator";

    const auto secondDriver = boost::make_shared<RecordingDriver>();
    auto second = boost::make_shared<PySimulator>(module, secondDriver, progressFunction());
    // Held in an optional so that the lease can be given up in the middle of the test, before the
    // owners are checked.
    std::optional<Veltrin::NativeHandleLease> lease(Veltrin::lendHandle(second));
    setBytes("buffer", lease->bytes());

    // A forged buffer leaves the object bound as it was.
    setBytes("forged", std::string(lease->size(), 'x'));
    EXPECT_EQ(run("sim.__init__(forged)").errorType, "ValueError");
    EXPECT_FALSE(first.expired());

    ASSERT_TRUE(run("sim.__init__(buffer)\nsim.getFillInfo(2)").ok);
    // Binding the object to the second simulator releases the first at once, since the object was
    // its last owner. The query that follows in the script reaches only the second driver.
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(driver->takeCalls().empty());
    EXPECT_EQ(secondDriver->takeCalls(), std::vector<std::string>{"getFillInfo(2)"});

    // The last owner of the native simulator is the script's object.
    const boost::weak_ptr<PySimulator> secondWeak = second;
    lease.reset();
    // With the lease and this pointer gone, the script's object is the one owner left, and
    // deleting its only name destroys the simulator immediately.
    second.reset();
    EXPECT_FALSE(secondWeak.expired());
    ASSERT_TRUE(run("del sim").ok);
    EXPECT_TRUE(secondWeak.expired());
}

TEST_F(PythonSimulatorTest, TheTypeCarriesItsMethodTableAndDocumentation)
{
    EXPECT_TRUE(holds("Veltrin.Simulator.__doc__ == 'Simulator objects'"));
    EXPECT_TRUE(
        holds("Veltrin.Simulator.__name__ == 'Simulator' and Veltrin.Simulator.__module__ == 'Veltrin'"));
    // The texts are compared exactly, including the change between "Gets" and "Get", so editing a
    // method's documentation means editing this table too.
    const std::vector<std::pair<const char*, const char*>> docs = {
        {"getGeometryInfo", "Gets geometry information."},
        {"getSpecialElementsInfo", "Gets special elements information."},
        {"getFillInfo", "Gets fill information."},
        {"getBoundaryInfo", "Gets boundary information."},
        {"getBoundaryConditions", "Gets boundary conditions."},
        {"getSimulationSettings", "Get simulation settings."},
        {"getSettings", "Get named settings."},
        {"getBoundaryTiming", "Get boundary timing."},
        {"simulate", "Performs simulation."},
        {"sampleTemperature", "Sample temperature."},
        {"sampleFlow", "Sample flow."},
    };
    for (const auto& [name, doc] : docs)
    {
        setText("doc", doc);
        // The attribute is read from the type and not from an instance, so this test needs no call
        // to the driver.
        EXPECT_TRUE(holds(std::string("Veltrin.Simulator.") + name + ".__doc__ == doc")) << name;
    }
}

} // namespace
