// The scripts' MainFrame object on a real main window over the plane wall:
// what scripts and console commands see, what the window's model holds after
// the scripted edits, and the console's life cycle. The expected U values and
// temperatures come from the one-dimensional resistance sum
// R = Rsi + Σ d/λ + Rse of EN ISO 6946 (clause 6.7), not from the program.

#include "SimulatedWallWindow.h"

#include "ApplicationServices.h"
#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "ElementsPanel.h"
#include "Graph2DBoundaryGUIManagerInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "LinesPanel.h"
#include "ProjectData.h"
#include "RichTextHandlers.h"
#include "PyMainFrame.h"
#include "PythonBatchContext.h"
#include "PythonConsoleFrame.h"
#include "ValidatorGraphInst.h"
#include "python/PythonLock.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <wx/aui/auibar.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace Veltrin::test
{

namespace
{

namespace fs = std::filesystem;

// A scratch folder of the test's own.
struct ScratchFolder
{
    // The process id keeps parallel test processes apart and the counter keeps folders of one
    // process apart: the first two end in "-0" and "-1".
    ScratchFolder()
        : path(fs::temp_directory_path() /
               ("veltrin-pymainframe-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
    {
        fs::create_directories(path);
    }
    ~ScratchFolder()
    {
        // The overload with an error code does not throw for a failed removal, which a destructor
        // must not let escape.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path file(const std::string& name, const std::string& text) const
    {
        const fs::path target = path / name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a script is run from the path.
        std::ofstream(target, std::ios::binary) << text;
        return target;
    }
    static inline int counter = 0;
    fs::path path;
};

// The console's protected handlers, as its tools and command line call them,
// and its controls. The members are reached through pointers taken in a class
// derived for the purpose and applied to the console itself, which is never
// cast to that class (it is not one).
class ConsoleAccess
{
    // C++ lets a derived class take a pointer to a protected member only when it is named through
    // that derived class. The pointer's type still names the class that declares the member, which
    // is why it can be applied to a plain PythonConsoleFrame.
    struct Members : PythonConsoleFrame
    {
        static auto commandTextEnter() { return &Members::OnCommandTextEnter; }
        static auto stopScript() { return &Members::OnStopScript; }
        static auto outputText() { return &Members::m_outputText; }
        static auto commandText() { return &Members::m_commandText; }
        static auto statusBar() { return &Members::m_statusBar; }
    };

public:
    // Keeps only a reference, so an accessor must not outlive the console; the fixture makes a new
    // one for each use.
    explicit ConsoleAccess(PythonConsoleFrame& console) : m_console(console) {}

    void OnCommandTextEnter(wxCommandEvent& event) const { (m_console.*Members::commandTextEnter())(event); }
    void OnStopScript(wxCommandEvent& event) const { (m_console.*Members::stopScript())(event); }
    wxTextCtrl* output() const { return m_console.*Members::outputText(); }
    wxTextCtrl* command() const { return m_console.*Members::commandText(); }
    wxStatusBar* status() const { return m_console.*Members::statusBar(); }

    bool runScript(const wxString& path) const { return m_console.runScript(path); }
    void runCommand(const std::string& command) const { m_console.runCommand(command); }
    bool hasContext() const { return m_console.hasContext(); }
    bool IsShown() const { return m_console.IsShown(); }
    bool Close(bool force) const { return m_console.Close(force); }

private:
    PythonConsoleFrame& m_console;
};

} // namespace

// Fixture for scripts run on the wall window. Tests act through the console with command() or
// runScript(), read Python variables back with value() and number(), and compare them with the
// hand formula or with the model behind `frame` and `shared`.
class PyMainFrameTest : public SimulatedWallWindow
{
protected:
    // A test that has closed the window sets `frame` to null. The base class's teardown is then
    // skipped and only the pending events are processed, so the window's own closing can complete.
    void TearDown() override
    {
        if (frame != nullptr)
            SimulatedWallWindow::TearDown();
        else
            ci::test::processPendingEvents();
    }

    // Goes through `frame`, so it cannot be used once a test has set that to null.
    ConsoleAccess console() const { return ConsoleAccess(*frame->getPythonConsole()); }

    // The repr of a name of the scripts' main namespace; "<unset>" when unbound.
    std::string value(const char* name) const
    {
        // The interpreter lock must be held for every Python call below. It is declared before
        // `text`, so the owned reference is released first, while the lock is still held.
        PythonLock lock;
        PyObject* main = PyImport_AddModule("__main__");
        // PyImport_AddModule, PyModule_GetDict and PyDict_GetItemString return borrowed
        // references, which must not be released. PyObject_Repr further down returns a new one,
        // hence the owning pointer there.
        PyObject* object = main ? PyDict_GetItemString(PyModule_GetDict(main), name) : nullptr;
        if (object == nullptr)
            return "<unset>";
        PyObjectPtr text(PyObject_Repr(object));
        const char* utf8 = text ? PyUnicode_AsUTF8(text.get()) : nullptr;
        return utf8 ? utf8 : "<error>";
    }

    // Parses the repr, so a name bound to False or not bound at all makes std::stod throw and the
    // test fails instead of comparing a made-up number. A "nan" does parse, but then fails any
    // EXPECT_NEAR.
    double number(const char* name) const { return std::stod(value(name)); }

    void command(const std::string& text)
    {
        // The events a command leaves behind are processed before returning, so that a caller
        // inspects the settled window.
        console().runCommand(text);
        ci::test::processPendingEvents();
    }

    std::string output() const { return console().output()->GetValue().utf8_str().data(); }

    // The material layers' resistance sum with the insulation's conductivity replaced.
    double expectedU(double insulation) const
    {
        // The insulation is 0.10 m thick: at 0.04 W/(m·K) it contributes 2.5 m²K/W, at 0.02 it
        // contributes 5. The surface resistances and the other layers stay as they are.
        double r = wall.rsi + wall.rse;
        for (const auto& layer : wall.layers)
            r += layer.thickness / (std::wstring(layer.name) == L"insulation" ? insulation : layer.conductivity);
        return 1.0 / r;
    }

    // A batch context made as the console makes it, for the native edits.
    boost::shared_ptr<PythonBatchContext> context(const std::string& path = std::string())
    {
        // Without a path the context belongs to no script file. The console's text control is
        // passed as the output, so what a call reports appears where output() reads it.
        return boost::make_shared<PythonBatchContext>(console().output(), path, frame);
    }
};

TEST_F(PyMainFrameTest, AScriptSimulatesReadsTheUValueAndSamplesBetweenTheSurfaces)
{
    // The three lines share the interpreter's main namespace, which is how value() and number()
    // find r, u and t afterwards.
    command("r = MainFrame.simulate()\n"
            "u = MainFrame.getResults()['simulation_1']['u']\n"
            "t = MainFrame.sampleTemperature(0.30, 0.5)\n");
    EXPECT_EQ(value("r"), "True") << output();
    const double u = expectedU(0.04);
    EXPECT_NEAR(number("u"), u, 1e-3 * u);
    // Mid-insulation: 20 °C less the drop through Rsi, the masonry and half the insulation.
    const double q = u * (wall.insideAir - wall.outsideAir);
    // At x = 0.30 m the heat has passed Rsi, 0.25 m of masonry (0.25 / 0.8 = 0.3125 m²K/W) and
    // 0.05 m of insulation (0.05 / 0.04 = 1.25). Rse and the render lie beyond the point and do
    // not enter the drop.
    const double expected = wall.insideAir - q * (wall.rsi + 0.25 / 0.8 + 0.05 / 0.04);
    EXPECT_NEAR(number("t"), expected, 0.05);
    // The window must accept input again once the scripted run is over.
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(PyMainFrameTest, ReplacingTheInsulationByNameGivesTheUOfTheHandFormula)
{
    // The first run leaves a result for the old conductivity, so a second run that did not
    // recompute would show the U for 0.04 and fail. All directions are set, since the formula
    // assumes one conductivity for the layer.
    command("MainFrame.simulate()\n"
            "r = MainFrame.setMaterialByName({'name': 'insulation', 'conductivity_x': 0.02,"
            " 'conductivity_y': 0.02, 'conductivity_z': 0.02})\n"
            "MainFrame.simulate()\n"
            "u = MainFrame.getResults()['simulation_1']['u']\n");
    EXPECT_EQ(value("r"), "True");
    const double u = expectedU(0.02);
    EXPECT_NEAR(number("u"), u, 1e-3 * u);
}

// Each call names something that does not exist or lacks a required key: it
// answers False, says why in the console after its method's name, and
// changes nothing, so the wall still has the U of the hand formula.
TEST_F(PyMainFrameTest, CallsThatNameWhatDoesNotExistAnswerFalseWithTheirReason)
{
    // `call` serves twice: it is run as Python source and then searched for in the console's echo,
    // so its text must appear there unchanged.
    const struct
    {
        const char* call;
        const char* reason; // a piece of the console's line
    } rows[] = {
        {"setMaterialByName({'name': 'nosuchmaterial', 'conductivity_x': 0.035})",
         "setMaterialByName: no area has the material \"nosuchmaterial\"; the areas have "},
        {"setMaterialByName({'conductivity_x': 0.035})", "setMaterialByName: the material has no \"name\""},
        {"setMaterialByName({'name': 'insulation', 'conductivity': 0.02})",
         "setMaterialByName: a material has no property \"conductivity\""},
        {"setMaterialByName({'name': 'insulation', 'conductivity_x': '0.02'})",
         "setMaterialByName: the material's \"conductivity_x\" must be a number."},
        {"updateBoundaryVariant({'air_temperature': 30.0}, 'flow', 0)",
         "updateBoundaryVariant: boundary conditions have no variant \"flow\""},
        {"updateBoundaryVariant({'air_temperatur': 30.0}, 'flows', 0)",
         "updateBoundaryVariant: the variant \"flows\" has no value \"air_temperatur\"."},
        {"updateBoundaryVariant({'air_temperature': 30.0}, 'flows', 99)",
         "updateBoundaryVariant: there is no boundary condition 99"},
        {"getBoundary(99)", "getBoundary: there is no boundary condition 99"},
        {"assignBoundary(5.0, 5.0, 0)",
         "assignBoundary: no boundary edge within 5e-05 of (5, 5) took condition 0"},
        {"assignBoundaryStrip(5.0, 5.0, 0)",
         "assignBoundaryStrip: there is no boundary edge within 5e-05 of (5, 5)."},
        {"setFlowDirectionHint(7)", "setFlowDirectionHint: there is no heat flow hint 7"},
        {"setReservedValue(4, 1.0)", "setReservedValue: there is no reserved value 4"},
        {"setCurrentSimulationSection(5)", "setCurrentSimulationSection: there is no section 5"},
        {"loadProject('no-such-project.plq')", "loadProject: there is no file \"no-such-project.plq\"."},
        {"mergeProject('no-such-project.plq')", "mergeProject: there is no file \"no-such-project.plq\"."},
        {"generateReport('no-such-template.xml')",
         "generateReport: there is no file \"no-such-template.xml\"."},
        {"saveProjectAs('/no/such/folder/wall.plq')",
         "saveProjectAs: the folder of \"/no/such/folder/wall.plq\" does not exist."},
    };
    frame->setVerbose(false);
    // The project stays the wall: a failed load would have cleared it.
    const wxString projectFile = frame->getProjectFile();
    // Overwritten for each row; the console's text accumulates, so the last value covers all the
    // calls.
    std::size_t lines = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.call);
        command(std::string("r = MainFrame.") + row.call + "\n");
        EXPECT_EQ(value("r"), "False");
        const std::string shown = output();
        EXPECT_NE(shown.find(row.reason), std::string::npos) << shown;
        // One echo and one reason a call: the next call's lines are told apart from these.
        EXPECT_NE(shown.rfind(std::string(">>> r = MainFrame.") + row.call), std::string::npos) << shown;
        // Both searches run from the end. The newest prompt must stand before the newest match of
        // the reason, so a matching line left by an earlier call does not pass for this one.
        EXPECT_LT(shown.rfind(">>> "), shown.rfind(row.reason)) << shown;
        lines = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), '\n'));
    }
    // The 17 rows give 34 lines, an echo and a reason each. Any extra message, or a reason broken
    // over two lines, changes the count.
    EXPECT_EQ(lines, 2 * std::size(rows));
    EXPECT_EQ(frame->getProjectFile(), projectFile);

    // A float cannot be False, which would read as 0 °C: a point off the wall is NaN, with its reason.
    command("t = MainFrame.sampleTemperature(50.0, 50.0)\n");
    EXPECT_EQ(value("t"), "nan");
    EXPECT_NE(output().find("sampleTemperature: there is no temperature at (50, 50)"), std::string::npos)
        << output();
    command("MainFrame.simulate()\nu = MainFrame.getResults()['simulation_1']['u']\n");
    EXPECT_NEAR(number("u"), expectedU(0.04), 1e-3 * expectedU(0.04)) << output();
}

TEST_F(PyMainFrameTest, ASimulationWithoutResultsAnswersFalseWithTheWindowsReason)
{
    frame->setVerbose(false);
    // The last line uses get() with defaults, so it works whether the results were dropped or
    // kept: without them the comparison is None == before, which is False, and no KeyError ends
    // the command early.
    command("MainFrame.simulate()\n"
            "before = MainFrame.getResults()['simulation_1']['u']\n"
            "MainFrame.setMaterialByName({'name': 'insulation', 'conductivity_x': 0.0, 'conductivity_y': 0.0,"
            " 'conductivity_z': 0.0})\n"
            "s = MainFrame.simulate()\n"
            "stale = MainFrame.getResults().get('simulation_1', {}).get('u') == before\n");
    EXPECT_EQ(value("s"), "False");
    EXPECT_NE(
        output().find("simulate: the simulation gave no results: There are elements with zero conductivity"),
        std::string::npos)
        << output();
    // The U of the run before is not offered as this one's.
    EXPECT_EQ(value("stale"), "False");

    // Restoring the conductivity must be enough to simulate again: the failed run may not leave
    // anything behind that blocks the next one.
    command(
        "MainFrame.setMaterialByName({'name': 'insulation', 'conductivity_x': 0.04, 'conductivity_y': 0.04,"
        " 'conductivity_z': 0.04})\n"
        "s = MainFrame.simulate()\n"
        "u = MainFrame.getResults()['simulation_1']['u']\n");
    EXPECT_EQ(value("s"), "True");
    EXPECT_NEAR(number("u"), expectedU(0.04), 1e-3 * expectedU(0.04));
}

TEST_F(PyMainFrameTest, ArgumentsAreCheckedByFormatAndIgnoredWithoutOne)
{
    // vars() lists only what the type itself defines, so inherited attributes do not enter the
    // count. The lambdas delay each call until it runs inside the try block of raises(); called
    // directly, the TypeError would end the whole command.
    command("import Veltrin\n"
            "names = [k for k, v in vars(Veltrin.MainFrame).items() if callable(v) and not k.startswith('_')]\n"
            "count = len(names)\n"
            "doc = Veltrin.MainFrame.loadProject.__doc__\n"
            "def raises(call):\n"
            "    try:\n"
            "        call()\n"
            "        return False\n"
            "    except TypeError:\n"
            "        return True\n"
            "extra = raises(lambda: MainFrame.loadProject('a', 'b'))\n"
            "wrong = raises(lambda: MainFrame.getBoundary('x'))\n"
            "missing = raises(lambda: MainFrame.sampleTemperature(1.0))\n"
            "ignored = MainFrame.getNumBoundaries(1, 2, 3)\n");
    // Counts the callables without a leading underscore, so adding or removing a scripted method
    // has to change this number too.
    EXPECT_EQ(number("count"), 32);
    EXPECT_EQ(value("doc"), "'Load project from file.'");
    EXPECT_EQ(value("extra"), "True");
    EXPECT_EQ(value("wrong"), "True");
    EXPECT_EQ(value("missing"), "True");
    const auto boundaries = boost::dynamic_pointer_cast<ci::geometry::BoundaryGUIManager>(frame->getCurrentBoundaryManager());
    ASSERT_TRUE(boundaries);
    // The three surplus arguments are accepted without an error because this method takes none and
    // does not parse them; the result is the plain count.
    EXPECT_EQ(value("ignored"), std::to_string(boundaries->getNumBoundaries()));
}

TEST_F(PyMainFrameTest, PathsAreTriedInTheScriptFolderOnlyWhenRelative)
{
    ScratchFolder folder;
    // Saved natively first, so that the script has a project in its own folder to load by its bare
    // name.
    ASSERT_TRUE(frame->saveProject(wxString((folder.path / "wall.plq").string()), 0));
    const fs::path script = folder.file("load.py", "a = MainFrame.loadProject('wall.plq')\n"
                                                   "f = MainFrame.getScriptFolder()\n"
                                                   "s = MainFrame.saveProjectAs('copy.plq')\n"
                                                   "n = MainFrame.saveProjectAs('no/such/folder/x.plq')\n");
    ASSERT_TRUE(console().runScript(wxString(script.string())));
    ci::test::processPendingEvents();
    EXPECT_EQ(value("a"), "True");
    EXPECT_EQ(value("f"), "'" + folder.path.string() + "'");
    EXPECT_EQ(value("s"), "True");
    // Looking in the scratch folder shows that a relative save goes where the script lies, not
    // into the process's working directory.
    EXPECT_TRUE(fs::exists(folder.path / "copy.plq"));
    EXPECT_EQ(value("n"), "False");
    EXPECT_TRUE(frame->IsEnabled());

    // A command has no folder: its relative path is the process's, which is not the scratch folder.
    frame->setVerbose(false);
    // The same bare name that worked in the script fails here, while the absolute path works
    // without any script folder.
    command("c = MainFrame.loadProject('wall.plq')\n"
            "g = MainFrame.getScriptFolder()\n"
            "b = MainFrame.loadProject(" + std::string("'") + (folder.path / "wall.plq").string() + "')\n");
    EXPECT_EQ(value("c"), "False");
    EXPECT_EQ(value("g"), "''");
    EXPECT_EQ(value("b"), "True");
}

TEST_F(PyMainFrameTest, AfterStopCallsAnswerFalseButTheFolderStillAnswers)
{
    ScratchFolder folder;
    // The second name keeps the script's object reachable after the console has let go of its own
    // `MainFrame`.
    const fs::path script = folder.file("keep.py", "kept = MainFrame\n");
    ASSERT_TRUE(console().runScript(wxString(script.string())));
    const wxString projectFile = frame->getProjectFile();
    wxCommandEvent stop(wxEVT_TOOL, PythonConsoleBaseFrame::ID_STOP_SCRIPT);
    console().OnStopScript(stop);
    // The command gets a context of its own, so the calls go through `kept` to reach the stopped
    // one. Its folder is plain stored data and still answers, while the methods that would act on
    // the window refuse.
    command("l = kept.loadProject('x')\nf = kept.getScriptFolder()\ns = kept.simulate()\n");
    EXPECT_EQ(value("l"), "False");
    EXPECT_EQ(value("s"), "False");
    EXPECT_EQ(value("f"), "'" + folder.path.string() + "'");
    EXPECT_EQ(frame->getProjectFile(), projectFile);
    ASSERT_TRUE(shared.project->getValidatorGraph()->getNumConstructionLinesValidators() > 0);
}

TEST_F(PyMainFrameTest, AThreadOfTheScriptCannotReachTheWindow)
{
    // The main thread waits in join() while the worker calls simulate(). An answer that depended
    // on the main thread would never arrive, so the call has to refuse at once from the wrong
    // thread.
    command("import threading\n"
            "answers = []\n"
            "worker = threading.Thread(target=lambda: answers.append(MainFrame.simulate()))\n"
            "worker.start()\n"
            "worker.join()\n");
    EXPECT_EQ(value("answers"), "[False]");
}

TEST_F(PyMainFrameTest, TheTransformationMapsCarryTheirKeysInSinglePrecision)
{
    // The any_cast calls need the exact stored type: a rotation kept as double would throw here,
    // although its value is the same. The angle is stored in degrees as given, 90 and not its
    // radian value.
    ci::ParameterMap rotation;
    PyMainFrame::getRotationParams(90.0, 0.0, 0.0, rotation);
    const auto& inner = boost::any_cast<const ci::ParameterMap&>(rotation.at("transformation"));
    EXPECT_EQ(boost::any_cast<std::string>(inner.at("__descriptor_name__")), "__rotation__");
    EXPECT_EQ(boost::any_cast<float>(inner.at("rotation")), 90.0f);
    EXPECT_EQ(boost::any_cast<ci::math::vec2<float>>(inner.at("center")), ci::math::vec2<float>(0.0f, 0.0f));

    ci::ParameterMap translation;
    PyMainFrame::getTranslationParams(1.0, 2.0, translation);
    const auto& moved = boost::any_cast<const ci::ParameterMap&>(translation.at("transformation"));
    // The keys are matched letter by letter, including the spelling "traslation", so the code that
    // fills the map and its readers must agree on it.
    EXPECT_EQ(boost::any_cast<std::string>(moved.at("__descriptor_name__")), "__traslation__");
    EXPECT_EQ(boost::any_cast<ci::math::vec2<float>>(moved.at("traslation")), ci::math::vec2<float>(1.0f, 2.0f));
}

TEST_F(PyMainFrameTest, ReservedValuesOutsideTheFourStoreNothing)
{
    command("a = MainFrame.setReservedValue(4, 1.0)\nb = MainFrame.setReservedValue(-1, 1.0)\n"
            "c = MainFrame.setReservedValue(1, 2.5)\n");
    EXPECT_EQ(value("a"), "False");
    EXPECT_EQ(value("b"), "False");
    EXPECT_EQ(value("c"), "True");
    // Scripts count from 0 and this function from 1: the value set at index 1 is read as number 2.
    // Numbers 1 and 4, the scripts' indices 0 and 3, stay at zero, so the refused indices -1 and 4
    // did not spill into a neighbour.
    EXPECT_EQ(reservedAnalysisValue(2), 2.5);
    EXPECT_EQ(reservedAnalysisValue(1), 0.0);
    EXPECT_EQ(reservedAnalysisValue(4), 0.0);
}

TEST_F(PyMainFrameTest, InvalidateMakesTheNextSimulateRecomputeAndMissingMergesAnswerFalse)
{
    frame->setVerbose(false);
    command("MainFrame.simulate()\nMainFrame.invalidateProject()\n");
    // Fetched once and checked before and after the second run, so it is this same node that has
    // to become valid again, not a new one put in its place.
    const auto lines = shared.project->getValidatorGraph()->getConstructionLinesValidator(0);
    EXPECT_FALSE(lines->isValid());
    command("MainFrame.simulate()\nm = MainFrame.mergeProject('no-such-file.plq', 1, 2, 1)\n");
    EXPECT_TRUE(lines->isValid());
    EXPECT_EQ(value("m"), "False");
}

TEST_F(PyMainFrameTest, EveryMethodAnswersFalseAfterAnAcceptedClose)
{
    frame->setVerbose(false);
    // All calls stand in one command, so the later ones run while the closing window still exists.
    // getNumBoundaries() normally gives a number; after the close it too answers False.
    command("c = MainFrame.close(3)\nafter = [MainFrame.simulate(), MainFrame.getNumBoundaries(),"
            " MainFrame.loadProject('x')]\n");
    EXPECT_EQ(value("c"), "True");
    EXPECT_EQ(value("after"), "[False, False, False]");
    EXPECT_EQ(shared.application.getExitCode(), 3);
    // The window is on its way out; the fixture's own end destroys it.
    frame = nullptr;
    ci::test::processPendingEvents();
}

// --- model edits ---

TEST_F(PyMainFrameTest, SectionElementsAreAddedWithTheGivenLengthsAndValues)
{
    struct Case
    {
        std::vector<double> args; // x1 y1 x2 y2 lo w wo u psi xb1 yb1 xb2 yb2
        bool doubled;
        double width;
        double u; // 0: "auto_u" left at its default
    };
    // A zero asks for the default: width 0 gives 0.5, and u 0 leaves the automatic U on. The
    // second case has both b points at (0, 0.2), a segment of no length, so nothing is doubled. In
    // the third the b points are (0.2, 0) and (0.3, 0), 0.1 apart, which sets "double_length". The
    // fourth passes a width of 0.3 and a u of 1.5, which are taken over.
    const std::vector<Case> cases{
        {{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, 0.5, 0},
        {{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0.2, 0, 0.2}, false, 0.5, 0},
        {{0, 0, 0, 1, 0, 0, 0, 0, 0, 0.2, 0, 0.3, 0}, true, 0.5, 0},
        {{0, 0, 1, 0, 0, 0.3, 0, 1.5, 0, 0, 0, 0, 0}, false, 0.3, 1.5},
    };
    const auto batch = context();
    for (const Case& c : cases)
    {
        const auto& a = c.args;
        // Taken before the call because it returns a Python object; `r` is declared later and so
        // is released while the lock is held.
        PythonLock lock;
        const PyObjectPtr r = batch->getMainFrame()->addSectionElement(a[0], a[1], a[2], a[3], a[4], a[5], a[6],
                                                                       a[7], a[8], L"", a[9], a[10], a[11], a[12]);
        ASSERT_EQ(r.get(), Py_True);
        const auto editor = boost::dynamic_pointer_cast<ci::geometry::ElementsGUIManager>(
            entryAt(frame->getElementsPanel()->getElementsGroupsManagers(), 0, 0));
        ASSERT_TRUE(editor);
        // The cases add to the same group one after another, so the newest element is the last.
        const auto element = editor->getSectionElements().back();
        EXPECT_EQ(element->m_v1[0], ci::math::vec2<double>(a[0], a[1]));
        EXPECT_EQ(element->m_v2[0], ci::math::vec2<double>(a[2], a[3]));
        EXPECT_DOUBLE_EQ(element->m_width, c.width);
        EXPECT_EQ(element->m_lengthOffset, 0.0);
        const auto& map = element->m_parameterMap;
        EXPECT_EQ(boost::any_cast<bool>(map.at("double_length")), c.doubled);
        // The element derives its second length from the first and "double_length_d".
        if (c.doubled)
        {
            EXPECT_DOUBLE_EQ(boost::any_cast<double>(map.at("double_length_d")), 0.05);
        }
        if (c.u != 0)
        {
            EXPECT_FALSE(boost::any_cast<bool>(map.at("auto_u")));
            EXPECT_EQ(boost::any_cast<double>(map.at("u")), c.u);
        }
        else
        {
            // Starts as false so that an element without the entry fails, and a default of true
            // has to be present in the map.
            bool autoU = false;
            ci::get_param("auto_u", map, autoU);
            EXPECT_TRUE(autoU);
        }
    }
}

TEST_F(PyMainFrameTest, TheInsulationPanelKindLeavesOnlyTheElementMapAndInvalidatesTheGroup)
{
    // The simulation comes first so that the group has been computed; only then does finding it
    // invalid at the end say something about the change of kind.
    command("MainFrame.simulate()\nr = MainFrame.setElementsGroup10077Insulation()\n");
    const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        shared.project->getValidatorGraph()->getElementsGroupValidator(0, 0));
    ASSERT_TRUE(node);
    // Whether this kind can be chosen depends on the descriptors the solver offers. The script's
    // answer must agree with that list, and if the kind is absent there is no changed map to look
    // at.
    const auto& kinds = ci::heat_conduction_2d::ValidatorGraph<double>::getElementsGroupParamDescriptors();
    const bool offered = std::any_of(kinds.begin(), kinds.end(), [](const ci::ParameterMap& d) {
        std::string name;
        return ci::get_param("__descriptor_name__", d, name) && name == "__10077-2_insulation_panel__";
    });
    ASSERT_EQ(value("r"), offered ? "True" : "False");
    if (!offered)
        return;
    const ci::ParameterMap& map = node->getGraph()->getParameterMap();
    // Besides the kind, the group keeps only its section elements, which live in the same map.
    for (const auto& entry : map)
        EXPECT_TRUE(entry.first == "element" || entry.first == "section_elements") << entry.first;
    const auto& element = boost::any_cast<const ci::ParameterMap&>(map.at("element"));
    EXPECT_EQ(boost::any_cast<std::string>(element.at("__descriptor_name__")), "__10077-2_insulation_panel__");
    EXPECT_FALSE(node->isValid());
}

TEST_F(PyMainFrameTest, TheFlowHintTogglesAndRefusesUnknownValues)
{
    command("MainFrame.setFlowDirectionHint(2)\n");
    const auto global = frame->getCurrentGlobalParametersValidator();
    ASSERT_TRUE(global);
    // The start value -5 is none of the hints used here, so a map without the entry shows up as -5
    // and is not mistaken for -1, the value for no hint. The map is read anew on each call.
    const auto hint = [&global] {
        int value = -5;
        ci::get_param("flow_direction_hint", global->getParameterMap(), value);
        return value;
    };
    EXPECT_EQ(hint(), 2);
    // Setting the hint that is already active switches it off: 2 followed by 2 gives -1.
    command("MainFrame.setFlowDirectionHint(2)\n");
    EXPECT_EQ(hint(), -1);
    // The refused 7 must leave the 3 set just before it, neither clearing nor toggling it.
    command("MainFrame.setFlowDirectionHint(3)\nr = MainFrame.setFlowDirectionHint(7)\n");
    EXPECT_EQ(value("r"), "False");
    EXPECT_EQ(hint(), 3);
    command("MainFrame.setFlowDirectionHint(-1)\n");
    EXPECT_EQ(hint(), -1);
}

TEST_F(PyMainFrameTest, BoundaryEditsRefuseUnknownIdsPointsVariantsAndKeys)
{
    // Valid ids run from 0 to n - 1, so -1 and n probe both ends. The point (0, 0.5) lies on the
    // wall's inner face, which leaves the id as the only ground for refusal there. `keeps`
    // compares the variant's other values with those before the edit, and also holds when
    // condition 0 had no 'dew' entry yet, since all() of nothing is True.
    command("n = MainFrame.getNumBoundaries()\n"
            "far = MainFrame.assignBoundary(5.0, 5.0, 0)\n"
            "negative = MainFrame.assignBoundary(0.0, 0.5, -1)\n"
            "past = MainFrame.assignBoundary(0.0, 0.5, n)\n"
            "below = MainFrame.getBoundary(-1)\n"
            "beyond = MainFrame.getBoundary(n)\n"
            "before = MainFrame.getBoundary(0)\n"
            "u = MainFrame.updateBoundaryVariant({'air_temperature': 17.5}, 'dew', 0)\n"
            "v = MainFrame.updateBoundaryVariant({'b': 2}, 'novel', 0)\n"
            "w = MainFrame.updateBoundaryVariant({'a': 1}, 'dew', 0)\n"
            "after = MainFrame.getBoundary(0)\n"
            "keeps = all(after['dew'][k] == v for k, v in before.get('dew', {}).items() if k != "
            "'air_temperature')\n"
            "added = after['dew']['air_temperature']\n"
            "novel = 'novel' in after or 'a' in after['dew']\n");
    const auto editor = boost::dynamic_pointer_cast<ci::geometry::BoundaryGUIManager>(frame->getCurrentBoundaryManager());
    ASSERT_TRUE(editor);
    EXPECT_EQ(number("n"), editor->getNumBoundaries());
    for (const char* name : {"far", "negative", "past", "below", "beyond", "v", "w"})
        EXPECT_EQ(value(name), "False") << name;
    EXPECT_EQ(value("u"), "True");
    EXPECT_EQ(value("keeps"), "True");
    EXPECT_EQ(value("added"), "17.5");
    EXPECT_EQ(value("novel"), "False");
}

TEST_F(PyMainFrameTest, RemoveAdiabaticWithoutAdiabaticAreasErasesNothingAndShowsAreas)
{
    const auto lines = frame->getCurrentConstructionLinesManager();
    ASSERT_TRUE(lines);
    command("r = MainFrame.removeAdiabatic()\n");
    EXPECT_EQ(value("r"), "True");
    // The areas page is shown even though there was nothing to remove.
    EXPECT_EQ(frame->selectedPage(), frame->pagePosition(ID_AREAS_PANEL));
    // A line erased by mistake would alter the wall, so the unchanged U is the evidence that the
    // geometry is whole.
    command("MainFrame.simulate()\nu = MainFrame.getResults()['simulation_1']['u']\n");
    EXPECT_NEAR(number("u"), expectedU(0.04), 1e-3 * expectedU(0.04));
}

TEST_F(PyMainFrameTest, RemoveAdiabaticErasesTheOuterLinesOfAnAdiabaticBlockOnly)
{
    // The render layer (x from 0.35 to 0.37 m) made adiabatic: its three outer
    // edges go, the face it shares with the insulation stays.
    const auto& graph = shared.project->getValidatorGraph();
    const auto areasNode =
        boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(graph->getAreasValidator(0, 0));
    ASSERT_TRUE(areasNode);
    const auto areas = boost::dynamic_pointer_cast<ci::geometry::AreasGraph2D>(areasNode->getGraph());
    ASSERT_TRUE(areas);
    bool marked = false;
    for (auto* cycle : areas->getCycles())
        if (cycle->m_strName == L"render")
        {
            // Set directly in the model, since the test is about the removal and not about how a
            // material is assigned.
            cycle->m_type = ci::heat_conduction_2d::Material::Adiabatic;
            marked = true;
        }
    // Without this check a renamed layer would leave nothing adiabatic, and the failure would only
    // appear further down with no hint of its cause.
    ASSERT_TRUE(marked);
    const auto linesNode = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph->getConstructionLinesValidator(0));
    const auto lines = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(linesNode->getGraph());
    ASSERT_TRUE(lines);
    // Coordinates are compared with a tolerance of 1e-6 m, far below the 0.02 m between the two
    // faces examined. The nodes are read from the live graph on each call, so the same lambda
    // serves before and after the removal.
    const auto nodesAt = [&lines](double x) {
        std::size_t count = 0;
        for (const auto* node : lines->getNodes())
            if (std::fabs(node->position.x - x) < 1e-6)
                ++count;
        return count;
    };
    // There must be nodes on the outer face to begin with, or finding none afterwards would prove
    // nothing.
    ASSERT_GT(nodesAt(0.37), 0u);
    // From here on the name means this count and hides the fixture's member, so code that needs
    // the project has to come before it.
    const std::size_t shared = nodesAt(0.35);
    ASSERT_GT(shared, 0u);
    command("r = MainFrame.removeAdiabatic()\n");
    EXPECT_EQ(value("r"), "True");
    EXPECT_EQ(nodesAt(0.37), 0u);
    EXPECT_EQ(nodesAt(0.35), shared);
}

TEST_F(PyMainFrameTest, AChangedGroupKindKeepsTheGroupsSectionElements)
{
    // The remaining arguments of addSectionElement have defaults. The element is added before the
    // kind changes, because the change rewrites the parameter map that also holds the section
    // elements.
    command("MainFrame.addSectionElement(0.0, 0.2, 0.37, 0.2)\nr = MainFrame.setElementsGroupBridgeSectionElements()\n");
    ASSERT_EQ(value("r"), "True");
    const auto editor = boost::dynamic_pointer_cast<ci::geometry::ElementsGUIManager>(
        entryAt(frame->getElementsPanel()->getElementsGroupsManagers(), 0, 0));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->getSectionElements().size(), 1u);
}

TEST_F(PyMainFrameTest, AReportIsMadeFromATemplateAndSavedOrRefused)
{
    // wxRichTextBuffer picks its file handler by type, so the XML handler has to be registered
    // before the template can be saved.
    installRichTextHandlers();
    ScratchFolder folder;
    {
        wxRichTextBuffer buffer;
        buffer.AddParagraph(wxT("Project: <project_name>"));
        ASSERT_TRUE(buffer.SaveFile(wxString((folder.path / "template.xml").string()), wxRICHTEXT_TYPE_XML));
    }
    // The bare names resolve against the script's folder. saveReport() needs the report made on
    // the line before it, and the bad path is tried while that report exists, so its folder is the
    // only ground for the refusal.
    const fs::path script = folder.file("report.py", "g = MainFrame.generateReport('template.xml')\n"
                                                     "s = MainFrame.saveReport('report.txt')\n"
                                                     "bad = MainFrame.saveReport('/no/such/folder/r.txt')\n"
                                                     "MainFrame.clearProject()\n"
                                                     "missing = MainFrame.generateReport('missing.xml')\n");
    frame->setVerbose(false);
    ASSERT_TRUE(console().runScript(wxString(script.string())));
    ci::test::processPendingEvents();
    EXPECT_EQ(value("g"), "True") << output();
    EXPECT_EQ(value("s"), "True");
    EXPECT_EQ(value("bad"), "False");
    EXPECT_EQ(value("missing"), "False");
    // The placeholder must be gone from the saved text while the words around it remain. The
    // project's name itself is not compared.
    std::ifstream saved(folder.path / "report.txt");
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Project: "), std::string::npos) << text;
    EXPECT_EQ(text.find("<project_name>"), std::string::npos) << text;
}

// --- the console ---

TEST_F(PyMainFrameTest, AMissingFileRunsNothingAndShowsNothing)
{
    // Remembered to show that the refused run does not touch the status line either.
    const wxString status = console().status()->GetStatusText(0);
    EXPECT_FALSE(console().runScript(wxT("/no/such/folder/script.py")));
    EXPECT_FALSE(console().IsShown());
    EXPECT_EQ(console().status()->GetStatusText(0), status);
}

TEST_F(PyMainFrameTest, ACommandDropsTheScriptsContextButSeesItsVariables)
{
    ScratchFolder folder;
    const fs::path script = folder.file("vars.py", "shared_value = 41\nMainFrame.setVerbose(True)\n");
    frame->setVerbose(true);
    ASSERT_TRUE(console().runScript(wxString(script.string())));
    EXPECT_TRUE(console().IsShown());
    EXPECT_TRUE(frame->getVerbose());
    EXPECT_TRUE(console().hasContext());
    // Finding the text at position 0 tests that the repr starts with it; the rest of the repr is
    // left open.
    EXPECT_EQ(value("MainFrame").rfind("<Veltrin.MainFrame", 0), 0u);
    // Script and command share one namespace, so the variable is still there, but running a
    // command replaces the script's context and takes the name `MainFrame` away with it.
    command("seen = shared_value + 1\n");
    EXPECT_EQ(value("seen"), "42");
    EXPECT_EQ(value("MainFrame"), "<unset>");
    EXPECT_FALSE(console().hasContext());

    // The other direction: a script that turns the messages on must not change the window's own
    // setting, which was off before the run and has to be off after it.
    frame->setVerbose(false);
    const fs::path quiet = folder.file("quiet.py", "MainFrame.setVerbose(True)\n");
    ASSERT_TRUE(console().runScript(wxString(quiet.string())));
    EXPECT_FALSE(frame->getVerbose());
}

TEST_F(PyMainFrameTest, AScriptThatDeletesItsMainFrameEndsCleanlyAndStopDoesNoHarm)
{
    wxCommandEvent stop(wxEVT_TOOL, PythonConsoleBaseFrame::ID_STOP_SCRIPT);
    console().OnStopScript(stop); // before any script: nothing
    ScratchFolder folder;
    // The script removes the very name the console bound for it, so the console's clean-up
    // afterwards must cope with not finding it.
    const fs::path script = folder.file("del.py", "del MainFrame\ndone = True\n");
    ASSERT_TRUE(console().runScript(wxString(script.string())));
    EXPECT_EQ(value("done"), "True");
    console().OnStopScript(stop);
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(PyMainFrameTest, TheCloseBoxHidesTheConsoleAndTheNextScriptShowsIt)
{
    ScratchFolder folder;
    const fs::path script = folder.file("s.py", "x = 1\n");
    ASSERT_TRUE(console().runScript(wxString(script.string())));
    ci::test::processPendingEvents();
    ASSERT_TRUE(console().IsShown());
    // Close(false) sends a close event that the console may veto. The false result says it did:
    // the window is hidden and kept, so the next script can reuse it.
    EXPECT_FALSE(console().Close(false));
    ci::test::processPendingEvents();
    EXPECT_FALSE(console().IsShown());
    ASSERT_TRUE(console().runScript(wxString(script.string())));
    EXPECT_TRUE(console().IsShown());
}

TEST_F(PyMainFrameTest, EnterIsRefusedWhileAScriptRuns)
{
    ScratchFolder folder;
    const fs::path script = folder.file("wait.py", "MainFrame.getNumBoundaries()\nfinished = True\n");
    // ChangeValue sets the text without sending a text event, so the only event in play is the
    // Enter queued below.
    console().command()->ChangeValue("refused = 1");
    // Allocated with new because QueueEvent takes ownership and deletes the event after dispatch.
    wxCommandEvent* enter = new wxCommandEvent(wxEVT_TEXT_ENTER, console().command()->GetId());
    enter->SetEventObject(console().command());
    // Queued, not handled at once, so that it is still waiting when the script starts. If it is
    // dispatched during the run, its command must not be executed.
    console().command()->GetEventHandler()->QueueEvent(enter);
    ASSERT_TRUE(console().runScript(wxString(script.string())));
    EXPECT_EQ(value("finished"), "True");
    EXPECT_EQ(value("refused"), "<unset>");
}

TEST_F(PyMainFrameTest, ASyntaxErrorPrintsItsTracebackAndLeavesTheWindowEnabled)
{
    // The closing parenthesis is left out on purpose, so the text fails to compile and none of it
    // runs.
    console().command()->ChangeValue("print(MainFrame.getNumBoundaries()");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, console().command()->GetId());
    console().OnCommandTextEnter(enter);
    ci::test::processPendingEvents();
    EXPECT_NE(output().find("SyntaxError"), std::string::npos) << output();
    EXPECT_TRUE(frame->IsEnabled());
    // The command line is emptied after a failed command as well, ready for the next one.
    EXPECT_TRUE(console().command()->GetValue().empty());
}

} // namespace Veltrin::test
