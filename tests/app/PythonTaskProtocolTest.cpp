// The task-script protocol as a script sees it: the inputs it finds, the
// outputs read back, the "error" text of its output, the stale outputs a
// simulation script must not hand on, Windows line ends, the "Simulator"
// that only the simulation script finds, and the locale preamble.

#include "PythonTaskTestSupport.h"

#include "ProjectDataTestSupport.h"

#include "python/ScriptLocalePreamble.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

namespace Veltrin::test
{
namespace
{

// Reads one typed value out of a script's output. EXPECT_TRUE is non-fatal, so a missing key or a
// value of another type marks the test failed, yet the function still returns and the caller's
// remaining checks run.
template <class T> T valueAt(const ci::ParameterMap& map, const char* key)
{
    // Value-initialized so that a failed lookup does not hand back an indeterminate number. A
    // check that expects 0, false or "" could then match by accident, but the failure recorded
    // below still fails the test.
    T value{};
    EXPECT_TRUE(ci::get_param(key, map, value)) << "no " << key << " of the expected type";
    return value;
}

// One row: scripts run one after the other in the same interpreter, as the
// simulator node runs them; the checks look at the last one's outcome.
struct ProtocolCase
{
    // Also becomes the gtest name of the row, so it has to be unique and made of letters and
    // digits only.
    const char* name;
    // Python state outlives a row, so a row that depends on leftovers creates them here instead of
    // counting on its neighbours. These runs get empty inputs and each of them must succeed.
    std::vector<std::pair<int, std::string>> earlierRuns; // (index, source) run first
    // 0 runs the source as the simulation script, 1 as the results script; the two are held to
    // different rules about a missing Output.
    int index;
    std::string source;
    // The result wanted from the last run. Setting a non-empty 'error' text does not make it
    // false; a raised exception or a non-zero exit code does.
    bool expected;
    std::function<void(const TaskOutcome&, const RecordingSink&, const std::vector<task_test::Record>&)>
        check;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProtocolCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ProtocolCase& c, std::ostream* os)
{
    *os << c.name;
}

// For rows where the result alone matters. Runs calls check unconditionally, and calling an empty
// std::function throws, so such rows need this placeholder.
void noCheck(const TaskOutcome&, const RecordingSink&, const std::vector<task_test::Record>&) {}

// One double, one int and one string, so that the first row shows each type surviving the trip
// into Python and back. 1.5 is exact in binary, and doubled it gives exactly 3.0.
const ci::ParameterMap protocolInput{{"a", 1.5}, {"n", 2}, {"name", std::string("wall")}};
// A list of one descriptor that has one entry: the script sees len(InputDescriptors) == 1 and
// InputDescriptors[0]['bind'] == 'a'.
const ci::DescriptorList protocolInputDescriptors{{{"bind", std::string("a")}}};

std::vector<ProtocolCase> protocolCases()
{
    // Each row lists name, earlier runs, index, source, expected result and check. The two
    // stale-output rows first run a good simulation script; the second script then leaves out
    // Output or OutputDescriptors and must fail, although the earlier values could have filled the
    // gap.
    return {
        {"InputsArriveAsInputAndInputDescriptors",
         {},
         1,
         "Output = {'twice': Input['a'] * 2, 'n': Input['n'], 'name': Input['name'],\n"
         "          'first_bind': InputDescriptors[0]['bind'], 'count': len(InputDescriptors)}\n"
         "OutputDescriptors = InputDescriptors\n",
         true,
         [](const TaskOutcome& outcome, const RecordingSink&, const std::vector<task_test::Record>&)
         {
             EXPECT_DOUBLE_EQ(valueAt<double>(outcome.output, "twice"), 3.0);
             EXPECT_EQ(valueAt<int>(outcome.output, "n"), 2);
             EXPECT_EQ(valueAt<std::string>(outcome.output, "name"), "wall");
             EXPECT_EQ(valueAt<std::string>(outcome.output, "first_bind"), "a");
             EXPECT_EQ(valueAt<int>(outcome.output, "count"), 1);
             // ASSERT guards the [0] below. Inside a lambda it returns from the lambda only, which
             // is enough here because Runs does nothing after the check.
             ASSERT_EQ(outcome.outputDescriptors.size(), 1u);
             EXPECT_EQ(valueAt<std::string>(outcome.outputDescriptors[0], "bind"), "a");
         }},
        {"AnErrorTextIsShownOnceAndClearedAndTheTaskSucceeds",
         {},
         1,
         "Output = {'error': 'abc', 'kept': 1}\nOutputDescriptors = []\n",
         true,
         [](const TaskOutcome& outcome, const RecordingSink&, const std::vector<task_test::Record>& events)
         {
             ASSERT_EQ(events.size(), 1u);
             EXPECT_EQ(events[0].command, SimulatorEvent::SCRIPT_ERROR);
             EXPECT_EQ(events[0].text, L"abc");
             // The key stays in the output with its text emptied, while its neighbour 'kept' comes
             // through unchanged.
             EXPECT_EQ(valueAt<std::string>(outcome.output, "error"), "");
             EXPECT_EQ(valueAt<int>(outcome.output, "kept"), 1);
         }},
        {"AnEmptyErrorTextShowsNothing",
         {},
         1,
         "Output = {'error': ''}\nOutputDescriptors = []\n",
         true,
         [](const TaskOutcome&, const RecordingSink&, const std::vector<task_test::Record>& events)
         { EXPECT_TRUE(events.empty()); }},
        {"ANonAsciiErrorTextArrivesIntact",
         {},
         1,
         "Output = {'error': 'Temperatura \\u00e8 fuori scala'}\nOutputDescriptors = []\n",
         true,
         [](const TaskOutcome&, const RecordingSink&, const std::vector<task_test::Record>& events)
         {
             ASSERT_EQ(events.size(), 1u);
             // The doubled backslash in the script's source leaves the escape for Python to
             // decode, so the source handed over is plain ASCII; the escape here is decoded by the
             // C++ compiler. Both must end as the same single character.
             EXPECT_EQ(events[0].text, L"Temperatura \u00e8 fuori scala");
         }},
        {"ASimulationScriptWithoutOutputFailsEvenAfterASuccessfulRun",
         {{0, "Output = {'stale': 1}\nOutputDescriptors = []\n"}},
         0,
         "x = 1\n",
         false,
         noCheck},
        {"ASimulationScriptWithoutOutputDescriptorsFailsEvenAfterASuccessfulRun",
         {{0, "Output = {'stale': 1}\nOutputDescriptors = []\n"}},
         0,
         "Output = {'fresh': 1}\n",
         false,
         noCheck},
        {"AResultsScriptWithoutOutputPassesOnWhatTheSimulationScriptLeft",
         {{0, "Output = {'q': 7.25}\nOutputDescriptors = [{'bind': 'q'}]\n"}},
         1,
         "y = 2\n",
         true,
         [](const TaskOutcome& outcome, const RecordingSink&, const std::vector<task_test::Record>&)
         {
             // The last script sets neither name and its input holds no 'q', so 7.25 can only come
             // from the index 0 run before it.
             EXPECT_DOUBLE_EQ(valueAt<double>(outcome.output, "q"), 7.25);
             ASSERT_EQ(outcome.outputDescriptors.size(), 1u);
         }},
        {"WindowsLineEndsRunAsUnixLineEnds",
         {},
         1,
         "a = 1\r\nif a:\r\n    Output = {'a': a}\r\nOutputDescriptors = []\r\n",
         true,
         [](const TaskOutcome& outcome, const RecordingSink&, const std::vector<task_test::Record>&)
         { EXPECT_EQ(valueAt<int>(outcome.output, "a"), 1); }},
        {"TheSimulationScriptFindsItsSimulator",
         {},
         0,
         "import Veltrin\nOutput = {'has': isinstance(Simulator, Veltrin.Simulator)}\nOutputDescriptors = "
         "[]\n",
         true,
         [](const TaskOutcome& outcome, const RecordingSink&, const std::vector<task_test::Record>&)
         { EXPECT_TRUE(valueAt<bool>(outcome.output, "has")); }},
        {"TheResultsScriptFindsNoSimulator",
         {{0, "Output = {}\nOutputDescriptors = []\n"}},
         1,
         "Output = {'has': 'Simulator' in globals()}\nOutputDescriptors = []\n",
         true,
         [](const TaskOutcome& outcome, const RecordingSink&, const std::vector<task_test::Record>&)
         { EXPECT_FALSE(valueAt<bool>(outcome.output, "has")); }},
        {"AScriptThatRaisesFailsWithItsTracebackNamingTheScript",
         {},
         1,
         "raise ValueError('no wall here')\n",
         false,
         [](const TaskOutcome&, const RecordingSink& sink, const std::vector<task_test::Record>&)
         {
             EXPECT_NE(sink.text().find("ValueError: no wall here"), std::string::npos) << sink.text();
             // The traceback has to name the file of the script that ran, which for index 1 is
             // results.py.
             EXPECT_NE(sink.text().find("results.py"), std::string::npos) << sink.text();
         }},
        {"AnOutputThatIsNoDictFails", {}, 1, "Output = [1, 2]\nOutputDescriptors = []\n", false, noCheck},
        {"AnExitCodeOtherThanZeroFails", {}, 1, "import sys\nsys.exit(3)\n", false, noCheck},
        {"PrintedTextReachesTheSink",
         {},
         1,
         "print('hello from the script')\nOutput = {}\nOutputDescriptors = []\n",
         true,
         [](const TaskOutcome&, const RecordingSink& sink, const std::vector<task_test::Record>&)
         { EXPECT_NE(sink.text().find("hello from the script"), std::string::npos); }},
    };
}

class PythonTaskProtocolTest : public ::testing::TestWithParam<ProtocolCase>
{
protected:
    // Runs before each row, so ensurePythonStarted is called many times in one process.
    void SetUp() override { ensurePythonStarted(); }
};

TEST_P(PythonTaskProtocolTest, Runs)
{
    const ProtocolCase& c = GetParam();
    RecordingSink sink;
    task_test::RecordingTarget mainWindow;
    // Holds the address of mainWindow, so sink and window are declared first and outlive every run
    // that uses the target.
    const ScriptOutputTarget target{sink.sink(), &mainWindow};
    for (const auto& [index, source] : c.earlierRuns)
        ASSERT_TRUE(runScriptTask(index, source, {}, {}, target).result) << source;
    // Only this run gets the protocol input. It shares the target with the earlier runs, so text
    // and events from those would show up in the checks too.
    const TaskOutcome outcome =
        runScriptTask(c.index, c.source, protocolInput, protocolInputDescriptors, target);
    // Must come before the records are read: the event checks count what has reached the window by
    // then.
    task_test::deliverEvents();
    EXPECT_EQ(outcome.result, c.expected) << sink.text();
    c.check(outcome, sink, mainWindow.records);
}

INSTANTIATE_TEST_SUITE_P(Cases, PythonTaskProtocolTest, ::testing::ValuesIn(protocolCases()),
                         [](const ::testing::TestParamInfo<ProtocolCase>& info) { return info.param.name; });

TEST(PythonTaskOutputTargetTest, WithoutAMainWindowTheErrorTextGoesToStandardError)
{
    RecordingSink sink;
    ::testing::internal::CaptureStderr();
    const TaskOutcome outcome =
        runScriptTask(1, "Output = {'error': 'no window for this'}\nOutputDescriptors = []\n", {}, {},
                      ScriptOutputTarget{sink.sink(), nullptr});
    // Ends the capture as well as reading it. gtest allows one stderr capture at a time, so this
    // comes before any check that could leave the test early.
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(outcome.result);
    EXPECT_NE(written.find("no window for this"), std::string::npos) << written;
    EXPECT_EQ(valueAt<std::string>(outcome.output, "error"), "");
}

TEST(PythonTaskOutputTargetTest, WithoutASinkPrintedTextAndTracebacksGoToStandardError)
{
    ::testing::internal::CaptureStderr();
    // With the target left out there is neither sink nor window, so printed text, which Python
    // would send to standard output, is also expected on standard error.
    const TaskOutcome outcome = runScriptTask(1, "print('headless text')\nraise KeyError('headless')\n");
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(outcome.result);
    EXPECT_NE(written.find("headless text"), std::string::npos) << written;
    // The quotes belong to the expected text: Python shows a KeyError's key by its repr.
    EXPECT_NE(written.find("KeyError: 'headless'"), std::string::npos) << written;
}

TEST(PythonTaskOutputTargetTest, TheProjectHandsItsTargetToEveryTask)
{
    // Declared before the document, so it is destroyed after it.
    ScopedResourceFolder resources;
    const auto document = makeDocument();
    RecordingSink sink;
    task_test::RecordingTarget mainWindow;
    document->setScriptOutputTarget({sink.sink(), &mainWindow});
    ASSERT_EQ(document->getTasks().size(), 2u);
    for (const auto& task : document->getTasks())
    {
        EXPECT_EQ(task->getOutputTarget().mainWindow, &mainWindow);
        ASSERT_TRUE(task->getOutputTarget().sink);
        task->getOutputTarget().sink("piece");
    }
    // The sinks are compared by effect: two tasks each send one piece, and both must land in the
    // same recorder.
    EXPECT_EQ(sink.pieces(), (std::vector<std::string>{"piece", "piece"}));
}

// The preamble's choice of language: exact and case-sensitive.
TEST(ScriptLocalePreambleTest, OnlyTheExactItalianAndSpanishNamesChooseTheirLanguage)
{
    // The English text serves as the reference: each name in the loop below must produce exactly
    // this string, whether it is a near miss such as "it_IT.UTF-8" or another language such as
    // "fr_FR".
    const std::string english = scriptLocalePreamble("");
    EXPECT_NE(english.find("'en_us'"), std::string::npos);
    EXPECT_NE(english.find("'en_US.UTF-8'"), std::string::npos);
    for (const char* other : {"it_it", "IT_IT", "it_IT.UTF-8", " it_IT", "es_es", "en_US", "fr_FR"})
        EXPECT_EQ(scriptLocalePreamble(scriptLanguage(languageSettings(other))), english) << other;

    const std::string italian = scriptLocalePreamble(scriptLanguage(languageSettings("it_IT")));
    EXPECT_NE(italian.find("locale.setlocale(locale.LC_ALL, 'it_it')"), std::string::npos);
    EXPECT_NE(italian.find("locale.setlocale(locale.LC_ALL, 'it_IT.UTF-8')"), std::string::npos);
    // LC_ALL includes LC_NUMERIC, and Italian numbers use a decimal comma, so the numeric category
    // needs its own English setting. The search proves that the line is present, not where it
    // stands.
    EXPECT_NE(italian.find("locale.setlocale(locale.LC_NUMERIC, 'en_us')"), std::string::npos);
    const std::string spanish = scriptLocalePreamble(scriptLanguage(languageSettings("es_ES")));
    EXPECT_NE(spanish.find("locale.setlocale(locale.LC_ALL, 'es_ES.UTF-8')"), std::string::npos);

    // Settings without the entry, or with a value of another type, count as an empty language.
    EXPECT_EQ(scriptLanguage({}), "");
    // Here "localization" is no map at all; in the next line it is a map whose "language" is an
    // int.
    EXPECT_EQ(scriptLanguage({{"localization", 3}}), "");
    EXPECT_EQ(scriptLanguage({{"localization", ci::ParameterMap{{"language", 3}}}}), "");
}

TEST(ScriptLocalePreambleTest, CanonicalNames)
{
    EXPECT_EQ(canonicalUtf8LocaleName("it_it"), "it_IT.UTF-8");
    EXPECT_EQ(canonicalUtf8LocaleName("es_es"), "es_ES.UTF-8");
    // Both halves are normalized: "EN" is lowered, "us" is raised, and ".UTF-8" is appended.
    EXPECT_EQ(canonicalUtf8LocaleName("EN_us"), "en_US.UTF-8");
}

// The preamble runs on a machine that has none of the named locales (these
// machines have only C and C.UTF-8), leaves numbers with a decimal point and
// keeps the C library of other threads writing one.
class PythonTaskLocaleTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        ensurePythonStarted();
        // A null locale only queries. The query follows the interpreter's start, so any locale
        // change made by starting Python is part of what gets restored.
        m_saved = std::setlocale(LC_ALL, nullptr);
    }
    // The preamble changes the process's locale; later tests of this process expect it as it was.
    void TearDown() override { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    // A copy, because the string setlocale returns may be overwritten by the preamble's own calls.
    std::string m_saved;
};

TEST_P(PythonTaskLocaleTest, ThePreambleRunsAndNumbersKeepTheirPoint)
{
    const std::string language = GetParam();
    RecordingSink sink;
    // The script uses locale without importing it, so it relies on the preamble having put the
    // module in its globals. setlocale with a category alone reads the current value.
    const TaskOutcome outcome =
        runScriptTask(1,
                      "Output = {'numeric': locale.setlocale(locale.LC_NUMERIC), 'ctype': "
                      "locale.setlocale(locale.LC_CTYPE),\n"
                      "          'formatted': locale.format_string('%.1f', 1.5), 'point': "
                      "locale.localeconv()['decimal_point']}\n"
                      "OutputDescriptors = []\n",
                      {}, {}, ScriptOutputTarget{sink.sink(), nullptr}, languageSettings(language));
    ASSERT_TRUE(outcome.result) << sink.text();
    EXPECT_EQ(valueAt<std::string>(outcome.output, "numeric"), "C");
    EXPECT_EQ(valueAt<std::string>(outcome.output, "formatted"), "1.5");
    EXPECT_EQ(valueAt<std::string>(outcome.output, "point"), ".");
    // The character set is the language's own where the machine has it, else C.UTF-8.
    const std::string shortName = language == "it_IT" ? "it_it" : language == "es_ES" ? "es_es" : "en_us";
    // For "es_ES" the accepted values are "es_es", "es_ES.UTF-8" and "C.UTF-8"; an empty language
    // is treated as English.
    const std::string ctype = valueAt<std::string>(outcome.output, "ctype");
    EXPECT_TRUE(ctype == shortName || ctype == canonicalUtf8LocaleName(shortName) || ctype == "C.UTF-8")
        << ctype;

    std::string written;
    double read = 0.0;
    // setlocale acts on the whole process, so a thread that never touched Python would notice a
    // changed decimal point. It runs after the script, when the preamble has taken effect.
    std::thread other(
        [&written, &read]
        {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", 1.5);
            written = text;
            // Under a decimal comma strtod would stop at the point and return 1.0, and snprintf
            // above would write "1,5".
            read = std::strtod("1.5", nullptr);
        });
    // The join makes the thread's writes to written and read visible before they are checked.
    other.join();
    EXPECT_EQ(written, "1.5");
    EXPECT_EQ(read, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Languages, PythonTaskLocaleTest, ::testing::Values("it_IT", "es_ES", "en_US", ""),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // A test name may not be empty, so "" becomes "empty"; the others are
                             // cut to two letters, "it_IT" to "it", which keeps them distinct and
                             // free of underscores.
                             return *info.param ? std::string(info.param).substr(0, 2) : std::string("empty");
                         });

} // namespace
} // namespace Veltrin::test
