// Script contexts: what scripts print and raise reaches the sink, names live
// in one main namespace until a restart, and contexts nest.

#include "PythonTestSupport.h"

#include "python/PythonLock.h"

#include <stdexcept>

namespace Veltrin::test
{
namespace
{

using PythonContextTest = PythonTest;

// The object currently bound to sys.<name>, as a new reference.
PyObjectPtr sysStream(const char* name)
{
    PythonLock lock;
    return PyObjectPtr::borrowed(PySys_GetObject(name));
}

TEST_F(PythonContextTest, PrintedTextArrivesInOrder)
{
    ASSERT_TRUE(run("print('one')\nprint('two', 3)\nimport sys\nsys.stdout.write('four')\nprint()\n"));
    EXPECT_EQ(output.text(), "one\ntwo 3\nfour\n");
    // print hands over the text and the line end separately.
    const std::vector<std::string> pieces = output.pieces();
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], "one");
    EXPECT_EQ(pieces[1], "\n");
}

TEST_F(PythonContextTest, TracebackNamesTheContext)
{
    EXPECT_FALSE(run("def fail():\n    raise ValueError('boom')\n\nfail()\n", "walls/simulation.py"));
    const std::string text = output.text();
    EXPECT_NE(text.find("Traceback (most recent call last):"), std::string::npos) << text;
    EXPECT_NE(text.find("File \"walls/simulation.py\", line 4"), std::string::npos) << text;
    EXPECT_NE(text.find("File \"walls/simulation.py\", line 2, in fail"), std::string::npos) << text;
    EXPECT_NE(text.find("ValueError: boom"), std::string::npos) << text;
    EXPECT_EQ(text.find("<string>"), std::string::npos) << text;
}

TEST_F(PythonContextTest, SyntaxErrorNamesTheContext)
{
    EXPECT_FALSE(run("x = (1,\n", "broken.py"));
    const std::string text = output.text();
    EXPECT_NE(text.find("File \"broken.py\", line 1"), std::string::npos) << text;
    EXPECT_NE(text.find("SyntaxError"), std::string::npos) << text;
}

TEST_F(PythonContextTest, PrintedStringMarkerBecomesAnEmptyLine)
{
    ASSERT_TRUE(run("print('<string>')\n"));
    EXPECT_EQ(output.text(), "\n");
}

TEST_F(PythonContextTest, NonAsciiTextArrivesIntact)
{
    // Source, printed text and traceback all travel as UTF-8.
    const std::string text = "W\xC3\xA4rme \xCE\xBB=0,04 W/(m\xC2\xB7K) \xE2\x9C\x93 \xF0\x9F\x98\x80";
    ASSERT_TRUE(run("print('" + text + "')\n"));
    EXPECT_EQ(output.text(), text + "\n");

    output.clear();
    EXPECT_FALSE(run("raise RuntimeError('" + text + "')\n", "sch\xC3\xA4"
                                                             "de.py"));
    EXPECT_NE(output.text().find("RuntimeError: " + text), std::string::npos) << output.text();
    EXPECT_NE(output.text().find("File \"sch\xC3\xA4"
                                 "de.py\""),
              std::string::npos)
        << output.text();
}

TEST_F(PythonContextTest, CodingDeclarationDoesNotRedecodeTheText)
{
    ASSERT_TRUE(run("# -*- coding: latin-1 -*-\nprint('\xC3\xA4')\n"));
    EXPECT_EQ(output.text(), "\xC3\xA4\n");
}

TEST_F(PythonContextTest, WindowsLineEndsRun)
{
    ASSERT_TRUE(run("a = 1\r\nif a:\r\n    print('yes')\r\n"));
    EXPECT_EQ(output.text(), "yes\n");
}

TEST_F(PythonContextTest, InvalidUtf8SourceIsRefusedWithAnError)
{
    EXPECT_FALSE(run("print('before')\ns = '\xFF\xFE'\n", "latin.py"));
    const std::string text = output.text();
    EXPECT_EQ(text.find("before"), std::string::npos) << "nothing of the script runs";
    EXPECT_NE(text.find("latin.py"), std::string::npos) << text;
    EXPECT_NE(text.find("UTF-8"), std::string::npos) << text;
}

TEST_F(PythonContextTest, SourceWithNulCharacterIsRefused)
{
    EXPECT_FALSE(run(std::string("print('a')\n\0print('b')\n", 22), "nul.py"));
    EXPECT_EQ(output.text().find("a\n"), std::string::npos);
    EXPECT_NE(output.text().find("NUL"), std::string::npos) << output.text();
}

TEST_F(PythonContextTest, SystemExitEndsTheScriptNotTheProgram)
{
    struct Case
    {
        const char* source;
        bool result;
    };
    const Case cases[] = {
        {"import sys\nsys.exit()\nprint('after')\n", true},
        {"import sys\nsys.exit(0)\nprint('after')\n", true},
        {"import sys\nsys.exit(3)\nprint('after')\n", false},
        {"raise SystemExit('stopped here')\n", false},
    };
    for (const Case& c : cases)
    {
        output.clear();
        EXPECT_EQ(run(c.source), c.result) << c.source;
        EXPECT_EQ(output.text().find("after"), std::string::npos) << c.source;
        if (!c.result)
        {
            EXPECT_NE(output.text().find("sys.exit"), std::string::npos) << output.text();
        }
    }
}

TEST_F(PythonContextTest, RunsShareNamesUntilARestart)
{
    ASSERT_TRUE(run("shared_value = 41\ndef shared_function():\n    return shared_value + 1\n"));
    ASSERT_TRUE(run("print(shared_function())\n", "other.py"));
    EXPECT_EQ(output.text(), "42\n");

    PyObjectPtr typeBefore = evaluate("__import__('Veltrin').AnyHolder");
    PythonContext::clear();
    PythonContext::init();

    output.clear();
    ASSERT_TRUE(run("print('shared_value' in globals(), 'shared_function' in globals(), __name__)\n"));
    EXPECT_EQ(output.text(), "False False __main__\n");

    // The module and its types are kept; builtins and imports still work.
    PyObjectPtr typeAfter = evaluate("__import__('Veltrin').AnyHolder");
    EXPECT_EQ(typeBefore.get(), typeAfter.get());
    output.clear();
    ASSERT_TRUE(run("import json\nprint(len(json.dumps([1, 2])))\n"));
    EXPECT_EQ(output.text(), "6\n");
}

TEST_F(PythonContextTest, NestedContextsRestoreTheStreams)
{
    const PyObjectPtr originalOut = sysStream("stdout");
    const PyObjectPtr originalErr = sysStream("stderr");
    RecordingSink first;
    RecordingSink second;
    {
        PythonContext outer(first.sink(), "outer.py");
        const PyObjectPtr outerOut = sysStream("stdout");
        const PyObjectPtr outerErr = sysStream("stderr");
        EXPECT_NE(outerOut.get(), originalOut.get());
        EXPECT_NE(outerErr.get(), originalErr.get());
        {
            PythonContext inner(second.sink(), "inner.py");
            EXPECT_NE(sysStream("stdout").get(), outerOut.get());
            ASSERT_TRUE(inner.runSource("print('inner')\n"));
        }
        EXPECT_EQ(sysStream("stdout").get(), outerOut.get());
        EXPECT_EQ(sysStream("stderr").get(), outerErr.get());
        ASSERT_TRUE(outer.runSource("print('outer')\n"));
        EXPECT_FALSE(outer.runSource("1/0\n"));
    }
    EXPECT_EQ(sysStream("stdout").get(), originalOut.get());
    EXPECT_EQ(sysStream("stderr").get(), originalErr.get());
    EXPECT_EQ(second.text(), "inner\n");
    const std::string outerText = first.text();
    EXPECT_EQ(outerText.rfind("outer\n", 0), 0u) << outerText;
    EXPECT_NE(outerText.find("File \"outer.py\", line 1"), std::string::npos) << outerText;
    EXPECT_NE(outerText.find("ZeroDivisionError"), std::string::npos) << outerText;
}

TEST_F(PythonContextTest, StreamRedirectorWithoutArgumentRaisesAndLeavesStdout)
{
    ASSERT_TRUE(run("import sys, Veltrin\n"
                    "before = sys.stdout\n"
                    "try:\n"
                    "    Veltrin.StreamRedirector()\n"
                    "    print('made')\n"
                    "except TypeError:\n"
                    "    print('raised')\n"
                    "print(sys.stdout is before)\n"));
    EXPECT_EQ(output.text(), "raised\nTrue\n");
}

TEST_F(PythonContextTest, StreamRedirectorRefusesWhatIsNotAHandle)
{
    ASSERT_TRUE(run("import Veltrin\n"
                    "for buffer in (b'', b'x' * 16, bytes(16), b'x' * 8, b'x' * 32):\n"
                    "    try:\n"
                    "        Veltrin.StreamRedirector(buffer)\n"
                    "        print('made')\n"
                    "    except ValueError:\n"
                    "        print('refused')\n"
                    "try:\n"
                    "    Veltrin.StreamRedirector('text')\n"
                    "except TypeError:\n"
                    "    print('type')\n"
                    "unmade = Veltrin.StreamRedirector.__new__(Veltrin.StreamRedirector)\n"
                    "for call in (lambda: unmade.write('x'), unmade.flush):\n"
                    "    try:\n"
                    "        call()\n"
                    "    except RuntimeError:\n"
                    "        print('uninitialised')\n"));
    EXPECT_EQ(output.text(),
              "refused\nrefused\nrefused\nrefused\nrefused\ntype\nuninitialised\nuninitialised\n");
}

TEST_F(PythonContextTest, WriteAcceptsOnlyText)
{
    ASSERT_TRUE(run("import sys\n"
                    "try:\n"
                    "    sys.stdout.write(b'bytes')\n"
                    "except TypeError:\n"
                    "    print('type')\n"
                    "sys.stdout.write('a\\x00b\\n')\n"
                    "sys.stdout.write('\\udc80\\n')\n"
                    "sys.stdout.flush(1, 2)\n"));
    EXPECT_EQ(output.text(), std::string("type\na\0b\n\\udc80\n", 16));
}

TEST_F(PythonContextTest, FailedConstructionPutsTheErrorStreamBack)
{
    // The second redirector of the next context fails: stderr was already
    // replaced by then and must be put back.
    ASSERT_TRUE(run("import Veltrin\n"
                    "real_redirector = Veltrin.StreamRedirector\n"
                    "redirector_calls = []\n"
                    "def failing_redirector(buffer):\n"
                    "    redirector_calls.append(buffer)\n"
                    "    if len(redirector_calls) == 2:\n"
                    "        raise RuntimeError('no second redirector')\n"
                    "    return real_redirector(buffer)\n"
                    "Veltrin.StreamRedirector = failing_redirector\n"));
    const PyObjectPtr errBefore = sysStream("stderr");
    const PyObjectPtr outBefore = sysStream("stdout");
    {
        PythonLock lock;
        EXPECT_THROW(PythonContext(output.sink(), "failing.py"), std::runtime_error);
        ASSERT_TRUE(PyErr_Occurred());
        EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_RuntimeError));
        PyErr_Clear();
    }
    EXPECT_EQ(sysStream("stderr").get(), errBefore.get());
    EXPECT_EQ(sysStream("stdout").get(), outBefore.get());
    const PyObjectPtr calls = evaluate("len(redirector_calls)");
    ASSERT_TRUE(calls);
    {
        PythonLock lock;
        EXPECT_EQ(PyLong_AsLong(calls.get()), 2);
    }
    evaluate("setattr(__import__('Veltrin'), 'StreamRedirector', real_redirector)");
    EXPECT_TRUE(run("print('works again')\n"));
    EXPECT_EQ(output.text(), "works again\n");
}

TEST_F(PythonContextTest, ModuleHasTheFourTypesAndTheExceptionOfAnAnalysisThatCannotBePrepared)
{
    ASSERT_TRUE(
        run("import Veltrin\n"
            "print(Veltrin.__doc__)\n"
            "print([n for n in dir(Veltrin) if not n.startswith('_')])\n"
            "print(Veltrin.StreamRedirector.__doc__, '|', Veltrin.AnyHolder.__doc__)\n"
            "class Mine(Veltrin.StreamRedirector): pass\n"
            "class Held(Veltrin.AnyHolder): pass\n"
            "print(Veltrin.AnyHolder.GetHold.__doc__, '|', Veltrin.StreamRedirector.write.__doc__)\n"
            // A RuntimeError, so that scripts that catch those catch it too.
            "print(Veltrin.AnalysisUnavailable.__name__, issubclass(Veltrin.AnalysisUnavailable, RuntimeError))\n"));
    EXPECT_EQ(output.text(), "The Veltrin Python module\n"
                             "['AnalysisUnavailable', 'AnyHolder', 'MainFrame', 'Simulator', 'StreamRedirector']\n"
                             "Stream redirector objects | AnyHolder objects\n"
                             "Gets the hold memory. | Redirects messages.\n"
                             "AnalysisUnavailable True\n");
}

TEST_F(PythonContextTest, WriteErrorNamesTheContext)
{
    PythonContext context(output.sink(), "named.py");
    context.writeError("File \"<string>\": problem\n");
    EXPECT_EQ(output.text(), "File \"named.py\": problem\n");
}

TEST(PythonContextWithoutSinkTest, EmptySinkWritesToStandardError)
{
    ensurePythonStarted();
    ::testing::internal::CaptureStderr();
    {
        PythonContext context(ScriptOutputSink(), "stderr.py");
        EXPECT_TRUE(context.runSource("print('to standard error')\n"));
        EXPECT_FALSE(context.runSource("raise KeyError('k')\n"));
    }
    const std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("to standard error\n"), std::string::npos) << text;
    EXPECT_NE(text.find("File \"stderr.py\", line 1"), std::string::npos) << text;
    EXPECT_NE(text.find("KeyError: 'k'"), std::string::npos) << text;
}

} // namespace
} // namespace Veltrin::test
