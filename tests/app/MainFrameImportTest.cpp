// The import and export commands without a window: the dialogs, the message
// boxes and the task manager are recording functions, and the steps they
// were handed are validated here, on small drawings and on the THERM,
// Edilclima and first-generation fixtures, to check what each one imports.

#include "MainFrameImportRules.h"

#include "AnySerializationTypes.h"
#include "BridgeGeneratorInput.h"
#include "DXFImportAndFillValidator.h"
#include "DXFImportInst.h"
#include "EdilclimaExchangeFolder.h"
#include "EdilclimaTestSupport.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "OX1ImportInst.h"
#include "PX1ArchiveWriter.h"
#include "PX1ImportInst.h"
#include "ProjectDataTestSupport.h"
#include "TaskIds.h"
#include "ThermImportInst.h"

#include "../ci/support/ScratchFolder.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace main_frame_import_test
{

using namespace Veltrin;
namespace fs = std::filesystem;

// What the import handed to the task manager. Nothing runs when it is recorded: a test calls
// validate() on the node itself to see what the step imports.
struct StartedTask
{
    boost::shared_ptr<ci::AlgorithmValidator> node;
    int id = -1;
    std::wstring text;
    // 1 for a step that still has to run as a task, 3 for the fill step, which has already
    // imported when it is handed over.
    int flags = 0;
};

// Writes one LINE entity as pairs of group code and value: 8 is the layer, 10/20/30 the start and
// 11/21/31 the end. It takes 16 lines of text, which the line numbers expected in the refusal test
// depend on.
std::string dxfLine(double x1, double y1, double x2, double y2)
{
    std::ostringstream out;
    // 17 significant digits bring a double back unchanged when the text is read.
    out.precision(17);
    out << "0\nLINE\n8\n0\n10\n"
        << x1 << "\n20\n"
        << y1 << "\n30\n0\n11\n"
        << x2 << "\n21\n"
        << y2 << "\n31\n0\n";
    return out.str();
}

std::string dxfDrawing(const std::string& entities)
{
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
           "0\nENDSEC\n0\nEOF\n";
}

// An L of two lines in millimetres whose ends lie 0.5 mm apart: one weld of
// the ends or none, by the weld size.
const std::string kOpenCorner = dxfDrawing(dxfLine(0, 0, 1000, 0) + dxfLine(1000.5, 0, 1000.5, 600));

// Holds a real project and its two editors, and an import road whose callbacks record what they
// are given. A test sets the answers (options, chosenPath and the two answer flags), runs an
// import and then reads the recorded lists and counters.
class MainFrameImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The exchange path is a global of the process, so it is saved here and put back in
        // TearDown. Otherwise a path set by one test would be seen by the next.
        m_previousExchange = g_edilclimaPath;
        // A function-local static, so the types are registered once for the process although SetUp
        // runs before every test.
        static const bool registered = []
        {
            addAnySerializationTypes();
            return true;
        }();
        (void)registered;
        project = test::makeDocument();
        project->clear(true, true, std::string());
        // Comes after the clear, which gives the project new nodes: editors made earlier would
        // work on graphs the project no longer uses.
        makeEditors();
    }
    void TearDown() override { setEdilclimaPath(m_previousExchange); }

    // Fetches the section's line and area graphs from the project's current nodes and builds both
    // editors over them. It has to follow every clear of the project, or lines and the editors
    // stay on the old graphs.
    void makeEditors()
    {
        const auto& graph = project->getValidatorGraph();
        lines = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(linesNode()->getGraph());
        const auto areas = boost::dynamic_pointer_cast<ci::geometry::AreasGraph2D>(
            boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
                graph->getAreasValidator(0, 0))
                ->getGraph());
        linesEditor = boost::make_shared<ci::geometry::LinesGUIManager>(
            nullptr, lines, nullptr, ci::geometry::LinesGUIManager::sync_validators_t(), 0, 32, 1e-4, false);
        areasEditor = boost::make_shared<ci::geometry::AreasGUIManager>(
            nullptr, lines, areas,
            boost::dynamic_pointer_cast<ci::geometry::AreasGroupsCyclesSyncValidator>(
                graph->getGroupsCyclesSyncValidator(0, 0)),
            10);
    }

    // Looks the node up at every call, so it is the current one even after a new project.
    boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> linesNode() const
    {
        return boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            project->getValidatorGraph()->getConstructionLinesValidator(0));
    }

    // The callbacks capture the fixture, not its values: an editor asked for after newProject is
    // the new one, and answers changed after this call still count. The road must not outlive the
    // test. readStarted and countries are left unset, and a test that needs them sets them on its
    // copy.
    ImportRoad road()
    {
        ImportRoad r;
        r.project = project;
        r.linesEditor = [this] { return linesEditor; };
        r.areasEditor = [this] { return areasEditor; };
        r.globalParameters = [this]
        {
            return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
                project->getValidatorGraph()->getGlobalParametersValidator(0));
        };
        r.indices = [] { return SectionIndices(); };
        // Records the step without running it, so between the import and validate() a test can
        // still change the file or look at the untouched graph.
        r.startTask = [this](const boost::shared_ptr<ci::AlgorithmValidator>& node, int id,
                             const std::wstring& text, int flags) {
            tasks.push_back({node, id, text, flags});
        };
        r.newProject = [this]
        {
            ++newProjects;
            // As the window's clear does: new nodes and editors for the section.
            project->clear(true, true, std::string());
            makeEditors();
        };
        // Does the same work as newProject but counts apart, which lets the THERM test show which
        // of the two was called.
        r.newUntitledProject = [this]
        {
            ++untitledProjects;
            project->clear(true, true, std::string());
            makeEditors();
        };
        r.fileChosen = [this](const std::wstring& path)
        {
            ++filesChosen;
            chosenFiles.push_back(path);
        };
        r.generateBridge = [this](const BridgeGeneratorInput& input) { bridges.push_back(input); };
        r.refreshCanvas = [this] { ++refreshes; };
        // The path is filled in even when the answer is false, as after a cancelled dialog. The
        // import has to go by the answer.
        r.chooseFile = [this](std::wstring& path)
        {
            ++fileDialogs;
            path = chosenPath;
            return fileAnswer;
        };
        // The options are copied before they are overwritten, so presets holds what the dialog
        // would have shown and options what the user chose.
        r.askDxfOptions = [this](DxfImportOptions& shown)
        {
            presets.push_back(shown);
            shown = options;
            return optionsAnswer;
        };
        r.showError = [this](const std::wstring& message) { errors.push_back(message); };
        r.drawingImported = [this](const std::vector<std::string>& layers) { importedDrawings.push_back(layers); };
        return r;
    }

    // Writing a name a second time replaces the file, which is how tests damage a drawing after it
    // has been checked.
    std::wstring writeFile(const std::string& name, const std::string& bytes) const
    {
        ci::test::writeFileBytes(folder / name, bytes);
        return (folder / name).wstring();
    }

    // Saves the project to a scratch file and returns the bytes. Comparing two of these, taken
    // before and after a command, shows that nothing the archive stores has changed. The save is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::string archiveBytes() const
    {
        const fs::path path = folder / "snapshot.plq";
        EXPECT_TRUE(project->save(path.wstring(), 0));
        return ci::test::readFileBytes(path);
    }

    // Declared ahead of the project and editors and therefore destroyed after them, so both
    // folders outlast the objects that may use them.
    test::ScopedResourceFolder resources;
    ci::test::ScratchFolder folder;
    boost::shared_ptr<ProjectData> project;
    boost::shared_ptr<ci::geometry::LinesGraph2D> lines;
    boost::shared_ptr<ci::geometry::LinesGUIManager> linesEditor;
    boost::shared_ptr<ci::geometry::AreasGUIManager> areasEditor;

    std::vector<StartedTask> tasks;
    std::vector<std::wstring> errors;
    // The default-material layers of each drawing with area fill shown.
    std::vector<std::vector<std::string>> importedDrawings;
    std::vector<DxfImportOptions> presets;
    std::vector<BridgeGeneratorInput> bridges;
    int newProjects = 0;
    // Kept apart from newProjects: a THERM import must raise this counter and leave the other at
    // 0.
    int untitledProjects = 0;
    int filesChosen = 0;
    std::vector<std::wstring> chosenFiles;
    int refreshes = 0;
    int fileDialogs = 0;
    bool fileAnswer = true;
    std::wstring chosenPath;
    bool optionsAnswer = true;
    // The answer the options dialog gives. Fields a test does not set keep the defaults of
    // DxfImportOptions.
    DxfImportOptions options;

private:
    std::string m_previousExchange;
};

// Just the last ending counts, so "plan.dxf.bak" is unknown, and a name without a dot, such as
// "dxf", has no ending at all.
TEST(ImportKindTest, TheLowerCasedEndingDecides)
{
    const struct
    {
        const wchar_t* file;
        ImportKind kind;
    } cases[] = {
        {L"/d/plan.dxf", ImportKind::Dxf},
        {L"/d/PLAN.DXF", ImportKind::Dxf},
        {L"C:\\x.Dxf", ImportKind::Dxf},
        {L"/d/frame.thmx", ImportKind::Therm},
        {L"/d/FRAME.THMX", ImportKind::Therm},
        {L"/d/ponte.xml", ImportKind::Edilclima},
        {L"/d/PONTE.XML", ImportKind::Edilclima},
        {L"/d/wall.plq", ImportKind::Unknown},
        {L"/d/plan.dxf.bak", ImportKind::Unknown},
        {L"/d/dxf", ImportKind::Unknown},
        {L"", ImportKind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(importKind(c.file), c.kind) << std::string(c.file, c.file + std::wcslen(c.file));
}

// The plain import: the dialog's scale, centre flag and weld reach the step,
// which runs as the DXF task with the wait flag only.
TEST_F(MainFrameImportTest, DrawingImportsWithTheDialogsScaleCentreAndWeld)
{
    const std::wstring file = writeFile("corner.DXF", kOpenCorner);
    // The gap of 0.5 drawing units is 0.0005 m at a scale of 0.001: a weld of 0.001 closes it, one
    // of 0.0002 does not. At 0.01 the gap is 0.005 m and stays open. Centring subtracts the mean
    // of the four line ends, (0 + 1000 + 1000.5 + 1000.5) / 4 = 750.25, which is 7.5025 after
    // scaling.
    const struct
    {
        const char* name;
        double scale;
        bool centre;
        double weld;
        std::size_t nodes; // 3 once the near ends are welded
        double minX;
    } cases[] = {
        {"metres from mm, welded", 0.001, false, 0.001, 3, 0.0},
        {"not welded at the preset weld", 0.001, false, 0.0002, 4, 0.0},
        {"centimetres, centred", 0.01, true, 0.0002, 4, -7.5025},
    };
    for (const auto& c : cases)
    {
        // All cases share one fixture, so lines, tasks and presets of the previous case have to
        // go, or the counts below would add up over the cases.
        project->clear(true, true, std::string());
        makeEditors();
        tasks.clear();
        presets.clear();
        options = DxfImportOptions();
        options.scale = c.scale;
        options.centre = c.centre;
        options.weld = c.weld;
        // The file is given, so no file dialog may open. The last argument, the exchange path, is
        // empty.
        runImport(road(), file, std::wstring());

        EXPECT_EQ(fileDialogs, 0) << c.name;
        ASSERT_EQ(presets.size(), 1u) << c.name;
        // These are the values the dialog was opened with, not the case's answers, so the weld is
        // the preset 0.0002 in all three cases.
        EXPECT_FALSE(presets[0].createNewProject) << c.name;
        EXPECT_DOUBLE_EQ(presets[0].weld, 0.0002) << c.name;
        EXPECT_EQ(newProjects, 0) << c.name;
        ASSERT_EQ(tasks.size(), 1u) << c.name;
        EXPECT_EQ(tasks[0].id, IMPORT_DXF_TASK_ID) << c.name;
        EXPECT_EQ(tasks[0].text, L"Importing from DXF") << c.name;
        EXPECT_EQ(tasks[0].flags, 1) << c.name;
        EXPECT_EQ(tasks[0].node->getName(), "dxf_import") << c.name;
        ASSERT_TRUE(boost::dynamic_pointer_cast<ci::geometry::DXFImportAlgorithmValidator2D>(tasks[0].node));
        // The plain step and the fill step share the name "dxf_import", so the name alone would
        // not tell which one was built.
        EXPECT_FALSE(boost::dynamic_pointer_cast<DXFImportAndFillValidator>(tasks[0].node)) << c.name;

        // The import happens here and writes into the graph that lines points to.
        ASSERT_TRUE(tasks[0].node->validate()) << c.name;
        EXPECT_EQ(lines->getArches().size(), 2u) << c.name;
        EXPECT_EQ(lines->getNodes().size(), c.nodes) << c.name;
        // Start values beyond any coordinate, so the first arch replaces both.
        double minX = 1e300, maxX = -1e300;
        for (const auto* arch : lines->getArches())
        {
            minX = std::min({minX, arch->v1.x, arch->v2.x});
            maxX = std::max({maxX, arch->v1.x, arch->v2.x});
        }
        EXPECT_NEAR(minX, c.minX, 1e-9) << c.name;
        // The width does not depend on centring or welding: the far end at x = 1000.5, y = 600 is
        // not part of the weld, so the largest x stays where it was.
        EXPECT_NEAR(maxX - minX, 1000.5 * c.scale, 1e-9) << c.name;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainFrameImportTest, CreateNewProjectTickedStartsOneBeforeTheStepIsBuilt)
{
    options.createNewProject = true;
    runImport(road(), writeFile("corner.dxf", kOpenCorner), std::wstring());
    EXPECT_EQ(newProjects, 1);
    ASSERT_EQ(tasks.size(), 1u);
    // The step writes into the new project's lines graph.
    ASSERT_TRUE(tasks[0].node->validate());
    // lines was fetched anew when the project was replaced. A step built before that would have
    // written into the old graph, and this count would be 0.
    EXPECT_EQ(lines->getArches().size(), 2u);
}

// With area fill: the fill step, over the editors and the section's region
// fill, imports at once with its own weld of 5e-05 m whatever the dialog
// shows, and is parked as the delayed fill task; the import ends there, the
// drawing shown with the layers left with the default material (none here:
// the drawing has no hatch).
TEST_F(MainFrameImportTest, FillImportKeepsItsOwnWeldAndIsParked)
{
    // Any weld taken from the dialog would show in the node count: 0.01 m closes the 0.0005 m gap
    // and gives 3 nodes, the step's own 5e-05 m leaves it open and gives 4.
    options.fillMode = 1;
    options.weld = 0.01; // would weld the 0.5 mm gap
    options.scale = 0.001;
    runImport(road(), writeFile("corner.dxf", kOpenCorner), std::wstring());

    ASSERT_EQ(tasks.size(), 1u);
    const auto fill = boost::dynamic_pointer_cast<DXFImportAndFillValidator>(tasks[0].node);
    ASSERT_TRUE(fill);
    // No validate() has been called in this test, so the drawing was read within runImport itself.
    EXPECT_TRUE(fill->imported());
    EXPECT_EQ(fill->getName(), "dxf_import");
    EXPECT_EQ(tasks[0].id, IMPORT_DXF_FILL_TASK_ID);
    EXPECT_EQ(tasks[0].text, L"Importing from DXF");
    EXPECT_EQ(tasks[0].flags, 3);
    EXPECT_EQ(lines->getArches().size(), 2u);
    EXPECT_EQ(lines->getNodes().size(), 4u);
    // The lines are in the graph, but their node still counts as not validated.
    EXPECT_FALSE(linesNode()->isValid());
    EXPECT_EQ(refreshes, 1);
    // One drawing shown with an empty layer list, which is not the same as no drawing shown.
    EXPECT_EQ(importedDrawings, std::vector<std::vector<std::string>>{{}});
    EXPECT_TRUE(errors.empty());
}

// Hatches whose layers no library holds (no lookup is given): the import
// names them once each as it ends. A drawing that became unreadable after
// the check (here while the new project was made) is said at once and
// leaves no task and nothing to show.
TEST_F(MainFrameImportTest, FillImportNamesItsDefaultMaterialLayersOrSaysItFailed)
{
    // Builds a square of side 100 from four LINE entities on layer 0, followed by a HATCH on the
    // given layer whose boundary is the same four edges. The first corner is repeated as the
    // fifth, so edge k runs from corner k to k + 1 without wrapping round.
    const auto square = [](double x, const char* layer)
    {
        std::string entities;
        const double corners[5][2] = {{x, 0}, {x + 100, 0}, {x + 100, 100}, {x, 100}, {x, 0}};
        for (int k = 0; k < 4; ++k)
            entities += dxfLine(corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1]);
        entities += std::string("0\nHATCH\n8\n") + layer +
                    "\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n70\n1\n71\n0\n91\n1\n92\n1\n93\n4\n";
        // One boundary edge for each side: type 1, a straight line, with its start in 10/20 and
        // its end in 11/21. Their number must agree with the 4 written after group code 93.
        for (int k = 0; k < 4; ++k)
        {
            std::ostringstream edge;
            edge << "72\n1\n10\n" << corners[k][0] << "\n20\n" << corners[k][1] << "\n11\n" << corners[k + 1][0]
                 << "\n21\n" << corners[k + 1][1] << "\n";
            entities += edge.str();
        }
        return entities + "97\n0\n75\n0\n76\n1\n98\n0\n";
    };
    // The squares start at 0, 200 and 400 and are 100 wide, so they do not touch. Two of them are
    // on "Masonry", which must be named once, at its first place.
    const std::wstring file =
        writeFile("wall.dxf", dxfDrawing(square(0, "Masonry") + square(200, "Insulation") + square(400, "Masonry")));
    options.fillMode = 2;
    runImport(road(), file, std::wstring());
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(importedDrawings, (std::vector<std::vector<std::string>>{{"Masonry", "Insulation"}}));

    tasks.clear();
    importedDrawings.clear();
    options.createNewProject = true;
    // The second run replaces the file in the middle of the import: the check reads the good
    // drawing, then newProject overwrites it, and the fill step finds a LINE whose x is "abc".
    ImportRoad changing = road();
    // The old callback is copied into the lambda before the assignment takes place. Calling
    // changing.newProject from inside would make the lambda call itself.
    changing.newProject = [this, &file, previous = changing.newProject]
    {
        previous();
        ci::test::writeFileBytes(fs::path(file), "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nabc\n");
    };
    runImport(changing, file, std::wstring());
    // The failure is known at once, because the fill step imports before it is handed over. It is
    // reported and the step is dropped.
    EXPECT_TRUE(tasks.empty());
    EXPECT_TRUE(importedDrawings.empty());
    EXPECT_EQ(errors, std::vector<std::wstring>{wxString(kDxfElementsNotImported).ToStdWstring()});
}

// The warning's text: the layers quoted, once each as given, in one sentence
// for one layer or several; the conductivity of the default material in the
// user's units; nothing without layers.
TEST(DefaultMaterialsNoticeTest, NamesTheLayersAndTheConductivity)
{
    EXPECT_TRUE(defaultMaterialsNotice({}, nullptr).empty());
    // Without a units manager the conductivity is given in W/mK.
    EXPECT_EQ(defaultMaterialsNotice({"Masonry"}, nullptr),
              L"No material library holds a material named after the layer \"Masonry\". Its hatched areas get "
              L"the default material (\u03bb 0.5 W/mK) under the layer's name: set the properties of this "
              L"material on the Areas tab before you simulate.");
    EXPECT_EQ(defaultMaterialsNotice({"Masonry", "Insulation"}, nullptr),
              L"No material library holds a material named after the layers \"Masonry\", \"Insulation\". Their "
              L"hatched areas get the default material (\u03bb 0.5 W/mK), each under its layer's name: set the "
              L"properties of these materials on the Areas tab before you simulate.");
    // A layer name in UTF-8; US units: 0.5 W/mK is 0.289 Btu ft/(h ft² °F)
    // (1 Btu ft/(h ft² °F) = 1.730735 W/mK), its label on one line.
    ci::UnitsManager us;
    us.setCurrentUnitsSet(L"US");
    // The two bytes C3 A4 are one character in UTF-8, so the notice must hold a single U+00E4
    // between the quotes.
    const std::wstring notice = defaultMaterialsNotice({"Ziegel\xC3\xA4"}, &us);
    EXPECT_NE(notice.find(L"\"Ziegel\u00e4\""), std::wstring::npos) << wxString(notice);
    // The search text runs from the number through the unit to the word after it, so a line break
    // inside the unit's label would make it fail.
    EXPECT_NE(notice.find(L"(\u03bb 0.289 Btu*ft/(h*ft\u00b2*\u00b0F)) under"), std::wstring::npos)
        << wxString(notice);
}

// A cancelled options dialog ends the command: no step, no hand-over. A
// cancelled file dialog imports nothing, but the exchange path goes over.
TEST_F(MainFrameImportTest, CancelledDialogsAndTheEdilclimaHandOver)
{
    const std::wstring exchange = L"/tmp/scambio \u00e8";
    // A marker value: finding it again after the import shows that the path was not handed over.
    setEdilclimaPath("before");
    optionsAnswer = false;
    runImport(road(), writeFile("corner.dxf", kOpenCorner), exchange);
    EXPECT_TRUE(tasks.empty());
    EXPECT_EQ(g_edilclimaPath, "before");
    // The hand-over also marks the project's generator input with a source, so its absence is the
    // second sign that nothing went over.
    EXPECT_FALSE(project->getBridgeGeneratorInput().parameters.count("source"));

    // The options dialog is still set to refuse as well, but without a file the import does not
    // get as far as asking it.
    fileAnswer = false;
    runImport(road(), std::wstring(), exchange);
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(filesChosen, 1); // the DXF above only
    EXPECT_TRUE(tasks.empty());
    // The wide path is stored as UTF-8, where U+00E8 becomes the bytes C3 A8.
    EXPECT_EQ(g_edilclimaPath, "/tmp/scambio \xc3\xa8");
    std::wstring source;
    EXPECT_TRUE(ci::get_param("source", project->getBridgeGeneratorInput().parameters, source));
    EXPECT_EQ(source, L"Edilclima");
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainFrameImportTest, OtherEndingsImportNothingAndSaySo)
{
    // No file is passed, so the import asks for one and gets this path. It is reported as chosen
    // before its ending is judged, hence one chosen file and no options dialog.
    chosenPath = writeFile("wall.dwg", "AC1032 binary");
    runImport(road(), std::wstring(), std::wstring());
    EXPECT_EQ(filesChosen, 1);
    EXPECT_TRUE(tasks.empty());
    EXPECT_TRUE(presets.empty());
    EXPECT_EQ(newProjects, 0);
    EXPECT_EQ(errors, std::vector<std::wstring>{L"This kind of file cannot be imported."});
}

// THERM: a new untitled project first (never the last template, which a
// drawing's new project reloads), then the step over the new section's nodes
// in their order; validated, it fills lines, areas and conditions.
TEST_F(MainFrameImportTest, ThermDetailStartsANewProjectAndImportsIntoIt)
{
    // The ending is in upper case, so the kind is recognised whatever the case of the letters.
    chosenPath = writeFile("CS03.THMX",
                           ci::test::readFileBytes(fs::path(VELTRIN_TEST_DATA_DIR) / "therm" / "CS03.thmx"));
    // Holds the old node alive, so the new one cannot be given the same address and the comparison
    // further down is reliable.
    const auto before = project->getValidatorGraph()->getConstructionLinesValidator(0);
    runImport(road(), std::wstring(), std::wstring());
    EXPECT_EQ(untitledProjects, 1);
    EXPECT_EQ(newProjects, 0) << "not the drawings' new project, which reloads the last template";
    EXPECT_EQ(chosenFiles, std::vector<std::wstring>{chosenPath});
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].id, IMPORT_THERM_TASK_ID);
    EXPECT_EQ(tasks[0].text, L"Importing from Therm");
    EXPECT_EQ(tasks[0].flags, 1);
    EXPECT_EQ(tasks[0].node->getName(), "therm_import");
    ASSERT_TRUE(boost::dynamic_pointer_cast<ci::geometry::ThermImportAlgorithmValidator2D>(tasks[0].node));
    EXPECT_NE(project->getValidatorGraph()->getConstructionLinesValidator(0), before);

    ASSERT_TRUE(tasks[0].node->validate());
    EXPECT_GT(lines->getArches().size(), 10u);
    // The area graph is taken from the project after the import, since the new project brought new
    // area nodes.
    const auto areas = boost::dynamic_pointer_cast<ci::geometry::AreasGraph2D>(
        boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            project->getValidatorGraph()->getAreasValidator(0, 0))
            ->getGraph());
    EXPECT_FALSE(areas->getCycles().empty());
    EXPECT_TRUE(errors.empty());
}

// A THERM detail or a drawing that the import would refuse is read before
// anything changes: one message, the window's first line, the file and the
// reason naming the damaged value; no new project, no step, the open project
// byte for byte as it was.
TEST_F(MainFrameImportTest, ARefusedFileSaysWhichFileAndWhyAndChangesNothing)
{
    const std::string cs03 = ci::test::readFileBytes(fs::path(VELTRIN_TEST_DATA_DIR) / "therm" / "CS03.thmx");
    // The first point with this x is the one that gets damaged. The reader's message names the
    // first value it cannot use, so the line is worked out from this place.
    const std::size_t point = cs03.find("x=\"250.000000\"");
    ASSERT_NE(point, std::string::npos);
    // Lines count from 1, so it is the number of line breaks before the attribute plus one.
    const int pointLine = static_cast<int>(std::count(cs03.begin(), cs03.begin() + point, '\n')) + 1;
    // The attribute x="250.000000" is 14 characters long. It is cut out whole and written again
    // with the damaged value.
    const auto damagedCs03 = [&](const char* text)
    { return cs03.substr(0, point) + "x=\"" + text + "\"" + cs03.substr(point + 14); };
    const std::wstring atPoint = L"the Point attribute \"x\" (line " + std::to_wstring(pointLine) + L"): ";
    // The x of the second line's start, on line 36 of the drawing.
    const auto damagedDrawing = [](const char* text)
    {
        std::string drawing = kOpenCorner;
        // The search includes the group code 10, so it finds the start of the second line and not
        // an end point. Three characters further, past "10" and its line break, begin the six of
        // "1000.5".
        const std::size_t second = drawing.find("10\n1000.5\n");
        return drawing.replace(second + 3, 6, text);
    };
    const struct
    {
        const char* name;
        std::wstring file;
        std::wstring reason;
    } cases[] = {
        {"missing", (folder / "gone.thmx").wstring(), L"The file does not exist."},
        {"not XML", writeFile("text.thmx", "no markup here"), L"XML_ERROR_PARSING_TEXT"},
        {"another XML", writeFile("other.thmx", "<?xml version=\"1.0\"?><Other/>"),
         L"the document has no \"THERM-XML\" root element"},
        {"x abc", writeFile("abc.thmx", damagedCs03("abc")), atPoint + L"\"abc\" is not a number"},
        {"x nan", writeFile("nan.thmx", damagedCs03("nan")), atPoint + L"\"nan\" is not a finite number"},
        {"x 1e999", writeFile("huge.thmx", damagedCs03("1e999")),
         atPoint + L"\"1e999\" is not a finite number (too large)"},
        {"empty drawing", writeFile("empty.dxf", ""), L"the file is empty"},
        {"drawing x abc", writeFile("abc.dxf", damagedDrawing("abc")),
         L"line 36: group code 10: \"abc\" is not a number"},
        {"drawing x nan", writeFile("nan.dxf", damagedDrawing("nan")),
         L"line 36: group code 10: \"nan\" is not a finite number"},
        {"drawing x 1e999", writeFile("huge.dxf", damagedDrawing("1e999")),
         L"line 36: group code 10: \"1e999\" is not a finite number (too large)"},
        {"missing drawing", (folder / "gone.dxf").wstring(), L"The file does not exist."},
    };
    // A new project is asked for on purpose: if the check came after it, newProjects and the line
    // node would show it.
    options.createNewProject = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tasks.clear();
        errors.clear();
        // Taken again for each case, so a change is charged to the file that caused it.
        const std::string before = archiveBytes();
        const auto linesBefore = project->getValidatorGraph()->getConstructionLinesValidator(0);
        ImportRoad r = road();
        int started = 0;
        // readStarted belongs to a read that goes on as a task. A file refused by the check must
        // not get that far.
        r.readStarted = [&started](const std::wstring&, const boost::function<std::string()>&) { ++started; };
        runImport(r, c.file, std::wstring());
        EXPECT_TRUE(tasks.empty());
        EXPECT_EQ(started, 0);
        EXPECT_EQ(untitledProjects + newProjects, 0) << "the open project stays";
        EXPECT_EQ(project->getValidatorGraph()->getConstructionLinesValidator(0), linesBefore);
        // Compared inside EXPECT_TRUE, which keeps the bytes of two archives out of a failure
        // message.
        EXPECT_TRUE(archiveBytes() == before);
        ASSERT_EQ(errors.size(), 1u);
        const std::wstring firstLines = L"Cannot open file; operation aborted.\n\"" + c.file + L"\": ";
        EXPECT_EQ(errors[0].substr(0, firstLines.size()), firstLines);
        // The search starts after the opening lines, so a reason cannot be found by chance in the
        // file's path.
        EXPECT_NE(errors[0].find(c.reason, firstLines.size()), std::wstring::npos) << errors[0];
    }
}

// A drawing read whole but beyond the drawing area at the chosen scale keeps
// the advice on scale and centring, also before anything changes.
TEST_F(MainFrameImportTest, ADrawingBeyondTheDrawingAreaKeepsTheAdviceAndChangesNothing)
{
    options.createNewProject = true;
    // The largest x becomes 1000.5 * 1e300, about 1e303. That is still a finite double, so the
    // numbers pass as readable and the size of the drawing is what stops the import.
    options.scale = 1e300;
    const std::string before = archiveBytes();
    runImport(road(), writeFile("corner.dxf", kOpenCorner), std::wstring());
    EXPECT_TRUE(tasks.empty());
    EXPECT_EQ(newProjects, 0);
    EXPECT_TRUE(archiveBytes() == before);
    EXPECT_EQ(errors, std::vector<std::wstring>{L"Unable to import all the elements. Please check that the "
                                                L"imported project has been centered on the origin and that "
                                                L"the proper scale factor has been used."});
}

// A drawing that became unreadable after the check: the step keeps the
// reason for the task's end.
TEST_F(MainFrameImportTest, ADrawingDamagedAfterTheCheckTellsTheTaskEndWhy)
{
    const std::wstring file = writeFile("corner.dxf", kOpenCorner);
    ImportRoad r = road();
    // The second member is a function, not a text. It is asked after the step has run, since the
    // reason does not exist when the read is announced.
    std::vector<std::pair<std::wstring, boost::function<std::string()>>> started;
    r.readStarted = [&started](const std::wstring& chosen, const boost::function<std::string()>& failure)
    { started.emplace_back(chosen, failure); };
    runImport(r, file, std::wstring());
    ASSERT_EQ(tasks.size(), 1u);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, file);
    // The check has already passed and the step reads the file again when it validates, so it
    // meets the empty file.
    writeFile("corner.dxf", "");
    EXPECT_FALSE(tasks[0].node->validate());
    EXPECT_EQ(started[0].second(), "the file is empty");
    writeFile("corner.dxf", kOpenCorner);
    EXPECT_TRUE(tasks[0].node->validate());
    // A later read that succeeds clears the reason, so the function answers for the latest run.
    EXPECT_EQ(started[0].second(), "");
}

// An Edilclima exchange file goes to the generator with its detail; a file
// cut short or with a damaged number is refused with the file and the
// reason, reaches nothing and leaves the project's input.
TEST_F(MainFrameImportTest, EdilclimaFileReachesTheGeneratorOrIsRefused)
{
    // The pictures go into the resource folder of the fixture, and the countries come from a
    // temporary user folder. Both are set up before the import runs.
    edilclima_test::writeFixturePictures(resources.folder());
    edilclima_test::TemporaryFolder user;
    ImportRoad r = road();
    r.countries = edilclima_test::testCountries(user.path());

    const std::string text = edilclima_test::fixture("if_example.xml");
    runImport(r, writeFile("ponte.XML", text), std::wstring());
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_TRUE(errors.empty());
    const ci::ParameterMap* bridge = ci::pparam("bridge_parameters", bridges[0].parameters);
    // ASSERT, because the map is dereferenced in the next check.
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(ci::bparam("node", *bridge));
    std::wstring source;
    EXPECT_TRUE(ci::get_param("source", bridges[0].parameters, source));
    EXPECT_EQ(source, L"Edilclima");
    EXPECT_TRUE(tasks.empty());
    EXPECT_EQ(newProjects, 0);

    // A copy of what the good import left, to compare with after each refused file.
    const ci::ParameterMap stored = project->getBridgeGeneratorInput().parameters;
    setEdilclimaPath("before");
    // "<tempEst>" is 9 characters long, so the text up to and including the tag is kept, the
    // number is replaced by "abc" and the rest follows from the closing tag.
    const std::string damaged =
        text.substr(0, text.find("<tempEst>") + 9) + "abc" + text.substr(text.find("</tempEst>"));
    const struct
    {
        std::wstring file;
        std::wstring reason;
    } refused[] = {
        {writeFile("cut.xml", text.substr(0, text.size() / 2)), L"it is not a readable XML document"},
        {writeFile("abc.xml", damaged), L"the element \"tempEst\" (line 4): \"abc\" is not a number"},
    };
    for (const auto& c : refused)
    {
        errors.clear();
        // An exchange path is given this time. A refused file must not hand it over, so the global
        // keeps its marker value.
        runImport(r, c.file, L"/tmp/exchange");
        // The one bridge is from the good file above. A refused file adds none.
        EXPECT_EQ(bridges.size(), 1u);
        ASSERT_EQ(errors.size(), 1u);
        const std::wstring firstLines =
            L"Can't import Edilclima file; operation aborted.\n\"" + c.file + L"\": ";
        EXPECT_EQ(errors[0].substr(0, firstLines.size()), firstLines);
        EXPECT_NE(errors[0].find(c.reason), std::wstring::npos) << errors[0];
        EXPECT_EQ(project->getBridgeGeneratorInput().parameters.size(), stored.size());
        EXPECT_EQ(g_edilclimaPath, "before");
    }
}

// First-generation files: started as tasks with their ids, or run directly,
// where the steps of this version refuse every file with the kind's message
// and leave the project byte for byte.
TEST_F(MainFrameImportTest, FirstGenerationImportsAnswerWhatHappened)
{
    const std::wstring px1 = writeFile("old.plq", px1_test::writeProject());
    // A signature text followed by 64 zero bytes, enough for a file of this kind that the step
    // will refuse.
    std::string ox1Bytes = "TORVIKASTELWORKSOSTRELDESIGNERPROJECT";
    ox1Bytes += std::string(64, '\0');
    const std::wstring ox1 = writeFile("old.ox1", ox1Bytes);
    const auto global = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        project->getValidatorGraph()->getGlobalParametersValidator(0));
    const TaskStarter starter = [this](const boost::shared_ptr<ci::AlgorithmValidator>& node, int id,
                                       const std::wstring& text, int flags) {
        tasks.push_back({node, id, text, flags});
    };
    const ErrorReporter reporter = [this](const std::wstring& message) { errors.push_back(message); };

    const struct
    {
        FirstGenerationKind kind;
        // A reference to px1 or ox1 above, which live until the end of the test.
        const std::wstring& file;
        int taskId;
        const char* name;
        std::wstring message;
    } cases[] = {
        {FirstGenerationKind::PX1, px1, IMPORT_PX1_TASK_ID, "px1_import",
         L"Can't open Pallidor Suite 1 file; operation aborted.\n\"" + px1 +
             L"\": this version of the program does not read Pallidor Suite 1 files"},
        {FirstGenerationKind::OX1, ox1, IMPORT_OX1_TASK_ID, "ox1_import",
         L"Can't open Ostrel Suite 1 file; operation aborted.\n\"" + ox1 +
             L"\": this version of the program does not read Ostrel Suite 1 files"},
    };
    for (const auto& c : cases)
    {
        tasks.clear();
        errors.clear();
        std::vector<std::pair<std::wstring, std::string>> started;
        // Unlike the drawing test, this asks for the reason as soon as the read is announced, so
        // it must already be known before the step is validated.
        const ReadStarted readStarted =
            [&started](const std::wstring& file, const boost::function<std::string()>& failure)
        { started.emplace_back(file, failure()); };
        // The true asks for a task: the answer is true once the step is handed over, although the
        // file will be refused when it runs.
        EXPECT_TRUE(importFirstGeneration(c.kind, project, global, starter, SectionIndices(), c.file, true,
                                          reporter, readStarted));
        // The task's end says which file failed and why.
        ASSERT_EQ(started.size(), 1u) << c.name;
        EXPECT_EQ(started[0].first, c.file);
        // Put together from the announced file and reason, this must be the same text that the
        // direct run below reports itself.
        EXPECT_EQ(readFailureMessage(c.kind == FirstGenerationKind::PX1
                                         ? "Can't open Pallidor Suite 1 file; operation aborted."
                                         : "Can't open Ostrel Suite 1 file; operation aborted.",
                                     started[0].first, started[0].second),
                  c.message);
        ASSERT_EQ(tasks.size(), 1u) << c.name;
        EXPECT_EQ(tasks[0].id, c.taskId);
        EXPECT_EQ(tasks[0].flags, 1);
        EXPECT_EQ(tasks[0].node->getName(), c.name);
        EXPECT_FALSE(tasks[0].text.empty());
        EXPECT_TRUE(errors.empty());

        const std::string before = archiveBytes();
        // With false the step runs within the call. The answer is then the result of the import,
        // and the failure goes to the reporter.
        EXPECT_FALSE(importFirstGeneration(c.kind, project, global, starter, SectionIndices(), c.file, false,
                                           reporter));
        // Still the one task of the first call: a direct run does not start any.
        EXPECT_EQ(tasks.size(), 1u) << c.name;
        EXPECT_EQ(errors, std::vector<std::wstring>{c.message}) << c.name;
        EXPECT_EQ(archiveBytes(), before) << c.name;
    }
}

// DL_CreationAdapter answers every callback with nothing, so just the lines are kept here and any
// other entity in the drawing passes unnoticed.
class LineReader : public DL_CreationAdapter
{
public:
    // The layer is not part of the line's data. It is an attribute of the entity being read and
    // must be copied during the callback, before the next entity replaces it.
    void addLine(const DL_LineData& data) override { lines.push_back({data, getAttributes().getLayer()}); }
    std::vector<std::pair<DL_LineData, std::string>> lines;
};

// A file that cannot be read marks the test as failed but still returns a reader, with the lines
// found until then.
LineReader readBack(const fs::path& path)
{
    LineReader reader;
    DL_Dxf dxf;
    EXPECT_TRUE(dxf.in(path.string(), &reader)) << path;
    return reader;
}

class ExportToDXFTest : public MainFrameImportTest
{
protected:
    // Adds two nodes of its own for every line and joins them with an arch, in metres. The ASSERT
    // leaves this helper, not the test that called it.
    void addLine(double x1, double y1, double x2, double y2)
    {
        auto* a = lines->addNode({x1, y1}, false, 0.0);
        auto* b = lines->addNode({x2, y2}, false, 0.0);
        ASSERT_NE(lines->addArch(a, b), nullptr);
    }
    // Stands in for the settings dialog: it fills in the scale and a further entry, then answers
    // whether the user confirmed. Both values are captured by copy, so the function can be used
    // after this call has returned.
    boost::function<bool(ci::ParameterMap&)> settings(double scale, bool confirmed = true)
    {
        return [scale, confirmed](ci::ParameterMap& map)
        {
            map["scale"] = scale;
            map["warning"] = std::wstring(L"shown");
            return confirmed;
        };
    }
};

TEST_F(ExportToDXFTest, EmptyGraphGivesADrawingWithoutEntities)
{
    const fs::path path = folder / "empty.dxf";
    ASSERT_TRUE(exportToDXF(path.wstring(), *lines, settings(1000.0)));
    EXPECT_TRUE(readBack(path).lines.empty());
    // A reader that finds no lines could also have met a drawing without the section, so the
    // section's name is looked for in the bytes.
    EXPECT_NE(ci::test::readFileBytes(path).find("ENTITIES"), std::string::npos);
}

// Every arch one LINE on layer 0, in arch order, metres times the scale.
TEST_F(ExportToDXFTest, ArchesBecomeScaledLinesInArchOrder)
{
    addLine(0, 0, 0.3, 0);
    addLine(0.3, 0, 0.3, 1.25);
    addLine(-0.5, 0.125, 0.25, -2);
    const fs::path path = folder / "section.dxf";
    ASSERT_TRUE(exportToDXF(path.wstring(), *lines, settings(1000.0)));
    const LineReader read = readBack(path);
    // ASSERT, because the loop uses the position of a line read to index the arches.
    ASSERT_EQ(read.lines.size(), lines->getArches().size());
    for (std::size_t i = 0; i < read.lines.size(); ++i)
    {
        const auto* arch = lines->getArches()[i];
        const DL_LineData& line = read.lines[i].first;
        EXPECT_EQ(read.lines[i].second, "0");
        EXPECT_NEAR(line.x1, arch->v1.x * 1000.0, 1e-9) << i;
        EXPECT_NEAR(line.y1, arch->v1.y * 1000.0, 1e-9) << i;
        EXPECT_NEAR(line.x2, arch->v2.x * 1000.0, 1e-9) << i;
        EXPECT_NEAR(line.y2, arch->v2.y * 1000.0, 1e-9) << i;
        EXPECT_EQ(line.z1, 0.0);
        EXPECT_EQ(line.z2, 0.0);
    }
    // A fixed number beside the comparisons with the graph: the second line ends at y = 1.25 m,
    // which is 1250 at a scale of 1000.
    EXPECT_NEAR(read.lines[1].first.y2, 1250.0, 1e-9);

    // Without a scale in the answer, millimetres.
    ASSERT_TRUE(exportToDXF(path.wstring(), *lines, [](ci::ParameterMap&) { return true; }));
    EXPECT_NEAR(readBack(path).lines[2].first.y2, -2000.0, 1e-9);
}

TEST_F(ExportToDXFTest, CancelledSettingsWriteNothingAndAnswerTrue)
{
    addLine(0, 0, 1, 0);
    const fs::path path = folder / "cancelled.dxf";
    // True means that nothing went wrong, not that a file exists. A caller that needs to know has
    // to look for the file.
    EXPECT_TRUE(exportToDXF(path.wstring(), *lines, settings(1000.0, false)));
    EXPECT_FALSE(fs::exists(path));
}

// A write that fails answers false and leaves an existing drawing byte for
// byte, without a temporary file: a missing folder, and a file-size limit
// (which binds the whole process: that export runs in a child).
TEST_F(ExportToDXFTest, FailedWritesAnswerFalseAndKeepTheOldFile)
{
    // Enough lines to exceed the limit of 2048 bytes below: the seven bytes of "0", "LINE" and
    // their line breaks alone make 2800 for 400 entities.
    for (int i = 0; i < 400; ++i)
        addLine(i * 0.01, 0, i * 0.01, 1);
    EXPECT_FALSE(exportToDXF((folder / "missing" / "x.dxf").wstring(), *lines, settings(1000.0)));

    const fs::path path = folder / "kept.dxf";
    // A complete drawing of its own, different from anything the export would write, so a partial
    // overwrite shows in the comparison.
    const std::string previous = "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    ci::test::writeFileBytes(path, previous);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit: it shares the test program's state, and a normal return
    // would run the remaining tests a second time under the limit.
    if (child == 0)
    {
        // Passing the size limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write fails with an error instead, and that is the path to be tested.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{2048, 2048};
        // The exit code 100 tells a limit that could not be set from an export that answered true,
        // which gives 1.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(100);
        ::_exit(exportToDXF(path.wstring(), *lines, settings(1000.0)) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False when a signal ended the child, and then there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the export answered true";
    EXPECT_EQ(ci::test::readFileBytes(path), previous);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        left.push_back(entry.path().filename());
    // Lists the whole folder, so a leftover temporary file of any name would be seen, and so would
    // the missing folder if the first export had made it.
    EXPECT_EQ(left, std::vector<fs::path>{"kept.dxf"});
}

} // namespace main_frame_import_test
