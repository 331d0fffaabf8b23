#pragma once

// What the main window's import and export commands do, without a window:
// the kind of a file, the import step each kind builds over the current
// section and how it runs, the Edilclima hand-over, the first-generation
// imports and the DXF lines of an export. The dialogs, the message boxes and
// the task manager come in as functions (MainFrameImport.h binds the real
// ones), so that every rule runs in a test without a display.
//
// GUI thread only: the steps are built over the project's live graphs.

#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "ImportMessages.h"

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci
{
class AlgorithmValidator;
class ParameterMapAlgorithmValidator;
class UnitsManager;
} // namespace ci

namespace ci::heat_conduction_2d
{
class ClimaticCountry;
class MaterialLookup;
} // namespace ci::heat_conduction_2d

namespace ci::geometry
{
template <class G, class G2> class Graph2DGUIManager;
template <class G2D, class GCyc> class Graph2DCyclicGUIManager;
} // namespace ci::geometry

namespace Veltrin
{

class BridgeGeneratorInput;
class ProjectData;

enum class ImportKind
{
    Dxf,       // ".dxf"
    Therm,     // ".thmx"
    Edilclima, // ".xml", an Edilclima exchange file
    Unknown
};

// The kind by the file's lower-cased ending: "x.DXF" is a drawing.
ImportKind importKind(const std::wstring& file);

// The current position in the project: the section of the Lines tab, the
// elements group, the areas layer and the boundary layer of their tabs.
struct SectionIndices
{
    int section = 0;
    int elementsGroup = 0;
    int areas = 0;
    int boundary = 0;
};

// The answers of the DXF options dialog, preset as the command shows it.
struct DxfImportOptions
{
    bool createNewProject = false;
    bool centre = false;
    double scale = 0.001;
    double weld = 0.0002;
    int fillMode = 0; // 0 no fill, 1 user materials first, 2 default materials first
};

// The reader settings every DXF import passes: the arc step length and angle.
constexpr double kDxfImportLengthStep = 0.0002;
constexpr double kDxfImportAngleStep = 0.05;
// The weld of the import with area fill, whatever the dialog shows.
constexpr double kDxfFillImportWeld = 5e-05;

// Starts a step as a task: node, task id, progress text, flags (the task
// manager's startTask).
using TaskStarter =
    boost::function<void(const boost::shared_ptr<ci::AlgorithmValidator>&, int, const std::wstring&, int)>;
// Shows a translated failure under "Error".
using ErrorReporter = boost::function<void(const std::wstring&)>;
// Told when a step that reads `file` starts as a task; `failure` says, once
// the task has ended, why the step refused the file (empty when it did not).
using ReadStarted =
    boost::function<void(const std::wstring& file, const boost::function<std::string()>& failure)>;

// Told when an import with area fill has put the drawing's lines into the
// section, which its step does as it is made (the plain import ends with its
// task): the hatch layers (UTF-8) whose areas get the default material, each
// once; empty when every layer's material was found.
using DrawingImported = boost::function<void(const std::vector<std::string>& defaultMaterialLayers)>;

// What the end of an import with area fill says of `layers`, the hatch
// layers (UTF-8) that no material library holds a material of: they get the
// default material, its conductivity given in the units of `units` (W/mK
// without), and its properties must be set before a simulation. Translated;
// empty without layers.
std::wstring defaultMaterialsNotice(const std::vector<std::string>& layers, const ci::UnitsManager* units);

// Why a read of `file` failed, as the user reads it after the file's path:
// the step's own words, or what the file system says when there are none.
std::wstring readFailureReason(const std::wstring& file, const std::string& failure);

// The one form of a failed read: the translated `headline` (the message the
// window always gave), then the file in double quotes and the reason.
std::wstring readFailureMessage(const char* headline, const std::wstring& file, const std::string& failure);

using LinesEditorPtr = boost::shared_ptr<
    ci::geometry::Graph2DGUIManager<ci::geometry::LinesGraph2D, ci::geometry::AreasGraph2D>>;
using AreasEditorPtr = boost::shared_ptr<
    ci::geometry::Graph2DCyclicGUIManager<ci::geometry::LinesGraph2D, ci::geometry::AreasGraph2D>>;
using ImportClimaticCountries = std::vector<ci::heat_conduction_2d::ClimaticCountry>;

// What an import works on, and the windows it asks. The editors, the global
// parameters and the indices are asked for when the step is built: starting
// a new project replaces the section's nodes and editors.
struct ImportRoad
{
    boost::shared_ptr<ProjectData> project;
    boost::function<LinesEditorPtr()> linesEditor;
    boost::function<AreasEditorPtr()> areasEditor;
    boost::function<boost::shared_ptr<ci::ParameterMapAlgorithmValidator>()> globalParameters;
    boost::function<SectionIndices()> indices;
    TaskStarter startTask;
    // The materials that the import with area fill looks hatch layers up in; may be null.
    ci::heat_conduction_2d::MaterialLookup* materials = nullptr;
    boost::shared_ptr<ci::UnitsManager> units;
    boost::shared_ptr<const ImportClimaticCountries> countries;

    // Starts a new project for a drawing whose options ask for one (the last
    // template when one was chosen, as the window's clear for drawings does).
    boost::function<void()> newProject;
    // Starts a new untitled project, empty but for the default conditions:
    // a THERM detail brings everything it needs.
    boost::function<void()> newUntitledProject;
    // Runs once a file is chosen, with its path.
    boost::function<void(const std::wstring&)> fileChosen;
    // Opens the thermal-bridge generator on an imported Edilclima detail.
    boost::function<void(const BridgeGeneratorInput&)> generateBridge;
    // Redraws the canvas.
    boost::function<void()> refreshCanvas;

    // The open dialog: false when cancelled, else the chosen path.
    boost::function<bool(std::wstring&)> chooseFile;
    // The DXF options, shown with the preset; false when cancelled.
    boost::function<bool(DxfImportOptions&)> askDxfOptions;
    ErrorReporter showError;
    // Told of a THERM or DXF import started as a task; may be empty.
    ReadStarted readStarted;
    // Told when an import with area fill has put the drawing into the section.
    DrawingImported drawingImported;
};

// The import command: `file` empty asks for one. A drawing or a THERM detail
// (always into a new untitled project) becomes a step started as a task (a
// drawing with area fill is read into the section at once, then told through
// drawingImported, and its fill waits as the delayed task); an
// Edilclima file goes to the bridge generator; then a given exchange path is
// handed over (also when the file dialog was cancelled, not when the DXF
// options were). The file is read once before anything changes: one the
// step would refuse (empty, damaged, a value that is not a number of its
// kind, a drawing beyond the drawing area), a file of another kind, one whose
// Edilclima detail is refused or a section without its nodes says so through
// showError and imports nothing: no new project, the open one as it was.
void runImport(const ImportRoad& road, const std::wstring& file, const std::wstring& edilclimaPath);

// The hand-over of an Edilclima exchange path: the project takes a copy of
// its generator input marked "source" "Edilclima", and the path (UTF-8)
// becomes the process's exchange folder.
void handOverEdilclimaPath(ProjectData& project, const std::wstring& edilclimaPath);

// The first-generation projects of the sibling product (OX1) and of the
// product family (PX1).
enum class FirstGenerationKind
{
    OX1,
    PX1
};

// Imports a first-generation file into the section: through `startTask`
// (flags 1) the answer is true once the task was started; run directly, the
// step's validation result, a failure shown through `showError` with the
// kind's message. False, with the same message, when the section lacks a
// node the step needs.
bool importFirstGeneration(FirstGenerationKind kind, const boost::shared_ptr<ProjectData>& project,
                           const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& globalParameters,
                           const TaskStarter& startTask, const SectionIndices& indices,
                           const std::wstring& file, bool runAsTask, const ErrorReporter& showError,
                           const ReadStarted& readStarted = {});

// The settings of a DXF export: the scale and a read-only warning on units.
std::vector<ci::ParameterMap> dxfExportDescriptors();

// Every arch of `graph`, in arch order, as a LINE on layer 0 from its first
// to its second end point, both times `scale`; false when the file could not
// be written completely (an existing file then stays as it was).
bool writeDXF(const std::wstring& file, const ci::geometry::LinesGraph2D& graph, double scale);

// The export command: `askSettings` shows the settings (false: cancelled,
// which writes nothing and answers true); then writeDXF with the settings'
// "scale" (1000 when missing).
bool exportToDXF(const std::wstring& file, const ci::geometry::LinesGraph2D& graph,
                 const boost::function<bool(ci::ParameterMap&)>& askSettings);

} // namespace Veltrin
