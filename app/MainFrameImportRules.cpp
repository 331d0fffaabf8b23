/*
 * Carries out the import and export commands of the main window. An import is chosen by the file's
 * ending; the file is checked or read first, then a step is built over the nodes of the current
 * section and handed to the task starter. An Edilclima file takes another road: it fills a copy of
 * the generator input, which goes to a callback. Section indices, nodes and editors are fetched
 * after a new project has been started, because that replaces them. The first-generation imports
 * and the DXF export have their own entry points and use the same translation helper.
 */
#include "MainFrameImportRules.h"

#include "BridgeGeneratorInput.h"
#include "DXFImportAndFillValidator.h"
#include "DXFImportInst.h"
#include "EdilclimaExchangeFolder.h"
#include "EdilclimaImport.h"
#include "FailureMessage.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "OX1ImportInst.h"
#include "PX1ImportInst.h"
#include "ProcessLog.h"
#include "ProjectData.h"
#include "StringUtils.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "ThermImportInst.h"
#include "Translation.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/DXFExport.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/therm_import/ThermXml.h"
#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <exception>
#include <filesystem>
#include <system_error>

namespace Veltrin
{

namespace import_rules_detail
{

std::wstring tr(const char* english)
{
    return ci::Translation::getTranslation(english);
}

// The cast gives null for a null node as well as for a node of another type, so one null test by
// the caller covers both cases.
boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator>
graphNode(const boost::shared_ptr<ci::AlgorithmValidator>& node)
{
    return boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
}

boost::shared_ptr<ci::DictionaryAlgorithmValidator>
dictionaryNode(const boost::shared_ptr<ci::AlgorithmValidator>& node)
{
    return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(node);
}

// The English text is the translation key, so callers pass it untranslated. Without a reporter the
// message is dropped and the import still ends in the same way.
void report(const ErrorReporter& showError, const char* english)
{
    if (showError)
        showError(tr(english));
}

// A section without the nodes an import needs: the indices do not name one
// of the project's sections, which nothing the user does should reach.
constexpr const char* kMissingNodes = kCannotOpenFile;

// Used for the narrow log stream and for readers that take the path as UTF-8 bytes.
std::string utf8(const std::wstring& file)
{
    std::string path;
    ci::stdString_to_UTF8(file, path);
    return path;
}

// A file refused before the import changed anything: the error log and the
// one message of a failed read.
void refuseFile(const ImportRoad& road, const char* what, const std::wstring& file, const std::string& reason)
{
    // Logged before the reporter is tested, so the reason is kept even when no one can show it.
    errorLog() << what << " \"" << utf8(file) << "\" refused: " << reason << '\n';
    if (road.showError)
        road.showError(readFailureMessage(kCannotOpenFile, file, reason));
}

// Reads the drawing as the import will, before a new project replaces the
// open one: false, with the message, when it would be refused.
bool drawingReadable(const ImportRoad& road, const std::wstring& file, const DxfImportOptions& options)
{
    // The check gets the scale, the steps and the centring that the import step gets later, so
    // both judge the same coordinates. The weld is not part of it: changing the weld cannot turn
    // an accepted drawing into one refused here.
    const ci::geometry::DXFRefusal refusal = ci::geometry::checkDXFDrawing<ci::geometry::LinesGraph2D>(
        file, options.scale, kDxfImportLengthStep, kDxfImportAngleStep, options.centre);
    if (!refusal)
        return true;
    // An unreadable file is shown with its path and reason. A drawing that was read but refused
    // for another cause gets the general message, and its details go to the log alone.
    if (refusal.unreadable)
        refuseFile(road, "DXF drawing", file, refusal.text());
    else
    {
        errorLog() << "DXF drawing \"" << utf8(file) << "\" refused: " << refusal.text() << '\n';
        report(road.showError, kDxfElementsNotImported);
    }
    return false;
}

// The section's nodes that the THERM and first-generation steps convert into.
struct SectionNodes
{
    boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> lines;
    boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> elements;
    boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> pslg;
    boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> areas;
    boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> boundary;
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary;

    // The elements node counts only when asked for: the THERM and PX1 steps take it, the OX1 step
    // does not. The other five nodes are needed in every case.
    bool complete(bool withElements) const
    {
        return lines && pslg && areas && boundary && dictionary && (elements || !withElements);
    }
};

// Walks from the section down to the boundary layer and stops at the first index out of range,
// leaving the remaining members null for complete() to find. With two areas layers and areas = 2,
// the test 2 >= 2 returns early: lines, pslg and perhaps elements are set, while areas, boundary
// and dictionary stay null.
SectionNodes sectionNodes(const ProjectData& project, const SectionIndices& at)
{
    SectionNodes nodes;
    const auto& graph = project.getValidatorGraph();
    // The section has to be proved first, since the counts of groups and layers below are asked
    // for this section.
    if (!graph || at.section < 0 || at.section >= graph->getNumConstructionLinesValidators())
        return nodes;
    nodes.lines = graphNode(graph->getConstructionLinesValidator(at.section));
    nodes.pslg = graphNode(graph->getPSLGConstructionLinesValidator(at.section));
    // A bad elements group does not end the walk: no later node is looked up by it, and an OX1
    // import can do without it.
    if (at.elementsGroup >= 0 && at.elementsGroup < graph->getNumElementsGroupValidators(at.section))
        nodes.elements = graphNode(graph->getElementsGroupValidator(at.section, at.elementsGroup));
    if (at.areas < 0 || at.areas >= graph->getNumAreasValidators(at.section))
        return nodes;
    nodes.areas = graphNode(graph->getAreasValidator(at.section, at.areas));
    // The number of boundary layers belongs to one areas layer, so this test is valid only after
    // the areas index has passed its own.
    if (at.boundary < 0 || at.boundary >= graph->getNumBoundaryValidators(at.section, at.areas))
        return nodes;
    nodes.boundary = graphNode(graph->getBoundaryValidator(at.section, at.areas, at.boundary));
    nodes.dictionary = dictionaryNode(graph->getDictionaryValidator(at.section, at.areas, at.boundary));
    return nodes;
}

// Without an indices function the answer is all zeros, that is the first section and the first
// layer of each kind.
SectionIndices currentIndices(const ImportRoad& road)
{
    return road.indices ? road.indices() : SectionIndices();
}

// False when the options dialog was cancelled: the command then ends.
bool importDxf(const ImportRoad& road, const std::wstring& file)
{
    // What is not set here comes from the struct's own presets: scale 0.001, no centring and no
    // fill.
    DxfImportOptions options;
    options.createNewProject = false;
    options.weld = 0.0002;
    // A missing dialog counts as a cancelled one. False makes runImport return at once, so the
    // exchange path is not handed over either.
    if (!road.askDxfOptions || !road.askDxfOptions(options))
        return false;
    // True although nothing was imported: the user has already seen the message, and runImport
    // still goes on to the exchange path.
    if (!drawingReadable(road, file, options))
        return true;
    if (options.createNewProject && road.newProject)
        road.newProject();

    // Read only now, because a new project started just above may have moved the current position.
    const SectionIndices at = currentIndices(road);
    const auto& graph = road.project->getValidatorGraph();
    const auto linesNode = at.section >= 0 && at.section < graph->getNumConstructionLinesValidators()
                               ? graphNode(graph->getConstructionLinesValidator(at.section))
                               : nullptr;
    // A missing node, a node of another type and a graph of another type all end as a null here,
    // and the one test below answers them together.
    const auto lines =
        linesNode ? boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(linesNode->getGraph()) : nullptr;
    // The plain import can work without an editor and then just leaves the selection alone; the
    // import with fill requires one.
    const LinesEditorPtr linesEditor = road.linesEditor ? road.linesEditor() : nullptr;
    if (!lines)
    {
        report(road.showError, kMissingNodes);
        return true;
    }
    // What the drawing adds is what stays unselected: the end of the task
    // inverts the selection.
    if (linesEditor)
        linesEditor->selectAll();

    if (options.fillMode != 0)
    {
        const AreasEditorPtr areasEditor = road.areasEditor ? road.areasEditor() : nullptr;
        // The areas index is tested before the lookup, so an index of -1 or one past the last
        // layer gives null and ends in the message below.
        const auto fill = at.areas >= 0 && at.areas < graph->getNumAreasValidators(at.section)
                              ? graph->getPSLGFillValidator(at.section, at.areas)
                              : nullptr;
        if (!linesEditor || !areasEditor || !fill)
        {
            report(road.showError, kMissingNodes);
            return true;
        }
        // The fill step welds its hatch boundaries finer than any dialog
        // value, so that each seed still lies in its region. It reads the
        // drawing as it is made: the import ends here, its fill waits.
        const auto step = boost::make_shared<DXFImportAndFillValidator>(
            "dxf_import", file, linesEditor, areasEditor, fill, road.materials, options.scale,
            kDxfImportLengthStep, kDxfImportAngleStep, options.centre, kDxfFillImportWeld, options.fillMode);
        // A step that could not read its drawing has nothing to fill, so no task is started for
        // it. DELAY_TASK is what sets this start apart from the plain import's.
        if (step->imported())
            road.startTask(step, IMPORT_DXF_FILL_TASK_ID, tr("Importing from DXF"),
                           TaskManager::WAIT_FOR_TASKS | TaskManager::DELAY_TASK);
        // Making the step has already written into the lines graph, so the node and the editor's
        // rendering data are out of date now, before any task has run. They are invalidated before
        // the canvas is redrawn, or it would draw the old lines.
        linesNode->invalidate();
        linesEditor->invalidateRenderingData();
        if (road.refreshCanvas)
            road.refreshCanvas();
        // A drawing that changed since the check has nothing to fill.
        if (!step->imported())
            report(road.showError, kDxfElementsNotImported);
        else if (road.drawingImported)
            road.drawingImported(step->getDefaultMaterialLayers());
        return true;
    }

    // Here the weld from the dialog is used, unlike the import with fill, which has its own
    // constant. The step gets the graph itself and not its node, and nothing is invalidated here.
    const auto step = boost::make_shared<ci::geometry::DXFImportAlgorithmValidator2D>(
        "dxf_import", file, lines, options.scale, kDxfImportLengthStep, kDxfImportAngleStep, options.centre,
        options.weld);
    // A drawing that changed since the check: the task's end says why.
    if (road.readStarted)
        road.readStarted(file,
                         [step]
                         {
                             // The captured pointer keeps the step alive, so its refusal can still
                             // be asked for after the task has ended. A refusal that is not about
                             // reading gives an empty text.
                             const ci::geometry::DXFRefusal& refusal = step->getRefusal();
                             return refusal.unreadable ? refusal.text() : std::string();
                         });
    // Started after readStarted was told, so the way to ask for the failure is known however soon
    // the task ends.
    road.startTask(step, IMPORT_DXF_TASK_ID, tr("Importing from DXF"), TaskManager::WAIT_FOR_TASKS);
    return true;
}

// Returns nothing because no outcome here stops the command: after a refusal or a missing node
// runImport still hands over the exchange path.
void importTherm(const ImportRoad& road, const std::wstring& file)
{
    // A refused detail leaves the open project as it was: the file is read
    // once before the new project replaces it.
    const std::string refusal = ci::geometry::therm_xml::fileRefusal(utf8(file));
    // An empty text means that the file was accepted; anything else is the reason shown to the
    // user.
    if (!refusal.empty())
    {
        refuseFile(road, "THERM detail", file, refusal);
        return;
    }
    // A THERM detail brings its own materials and conditions: it always
    // starts a new untitled project, never the last template.
    if (road.newUntitledProject)
        road.newUntitledProject();
    // The lookup must follow the start of the new project: nodes taken earlier would belong to the
    // section that was replaced.
    const SectionNodes nodes = sectionNodes(*road.project, currentIndices(road));
    const auto globalParameters = road.globalParameters ? road.globalParameters() : nullptr;
    if (!nodes.complete(true) || !globalParameters)
    {
        report(road.showError, kMissingNodes);
        return;
    }
    const auto step = boost::make_shared<ci::geometry::ThermImportAlgorithmValidator2D>(
        "therm_import", file, nodes.lines, nodes.elements, nodes.pslg, nodes.areas, nodes.boundary,
        globalParameters, nodes.dictionary);
    // The failure is asked of the step when the function is called, not now, because the task that
    // may fail has not started yet.
    if (road.readStarted)
        road.readStarted(file, [step] { return step->getFailure(); });
    road.startTask(step, IMPORT_THERM_TASK_ID, tr("Importing from Therm"), TaskManager::WAIT_FOR_TASKS);
}

// False when the file was refused: the command then changes nothing.
bool importEdilclimaFile(const ImportRoad& road, const std::wstring& file)
{
    // Declared outside the try block so that the handler can name the file in the log. It may
    // still be empty there if the conversion itself failed.
    std::string path;
    // A local copy: whatever a failed import leaves in it is thrown away, and a successful one
    // passes it on to the generator without storing it in the project here.
    BridgeGeneratorInput input = road.project->getBridgeGeneratorInput();
    bool imported = false;
    std::string refusal;
    try
    {
        ci::stdString_to_UTF8(file, path);
        imported = importEdilclima(path, road.units, road.countries, input, ProjectData::getResourceFolder(),
                                   &refusal);
    }
    catch (const std::exception& error)
    {
        // An exception is turned into an ordinary refusal, so both ways of failing reach the user
        // through the one message below.
        errorLog() << "Edilclima file " << path << " not imported: " << error.what() << '\n';
        imported = false;
        refusal = error.what();
    }
    if (!imported)
    {
        if (road.showError)
            road.showError(
                readFailureMessage("Can't import Edilclima file; operation aborted.", file, refusal));
        return false;
    }
    if (road.generateBridge)
        road.generateBridge(input);
    return true;
}

} // namespace import_rules_detail

// Builds the layer list and the conductivity as text and puts both into one translated sentence.
// The layers A and B become "A", "B" in quotes and select the plural text; a single layer selects
// the singular one.
std::wstring defaultMaterialsNotice(const std::vector<std::string>& layers, const ci::UnitsManager* units)
{
    using import_rules_detail::tr;
    if (layers.empty())
        return std::wstring();
    // The conductivity of the material the fill starts from in the user's
    // units, the label on one line (the grids break it in two).
    const double lambda = ci::heat_conduction_2d::Material().m_conductivity.x;
    // The same unit string is the key for the label and for the conversion. Without a units
    // manager both fall back together, so the number and its label still match.
    const std::wstring unit = L"W/mK";
    wxString label = units ? wxString(units->getCurrentUnit(unit)) : wxString(unit);
    label.Replace("\n", wxEmptyString);
    // Three significant digits: a value of 0.04567 is shown as 0.0457.
    const wxString conductivity = wxString::Format("%.3g %s", units ? units->get(lambda, unit) : lambda, label);
    wxString names;
    for (const std::string& layer : layers)
    {
        std::wstring name;
        ci::UTF8ToWStringReplacing(layer, name);
        if (!names.empty())
            names += L", ";
        names += L"\"" + wxString(name) + L"\"";
    }
    // Whole sentences are kept for one and for several layers because each is a translation key. A
    // translation must keep both %s with the names first, since Format fills them by position.
    const char* const text =
        layers.size() == 1
            ? "No material library holds a material named after the layer %s. Its hatched areas get the "
              "default material (λ %s) under the layer's name: set the properties of this material on "
              "the Areas tab before you simulate."
            : "No material library holds a material named after the layers %s. Their hatched areas get the "
              "default material (λ %s), each under its layer's name: set the properties of these "
              "materials on the Areas tab before you simulate.";
    return wxString::Format(wxString(tr(text)), names, conductivity).ToStdWstring();
}

std::wstring readFailureReason(const std::wstring& file, const std::string& failure)
{
    using import_rules_detail::tr;
    std::error_code error;
    // Tested before the step's own words, so a missing file is reported as such whatever the
    // reader said. The error_code overload reports trouble through its argument instead of
    // throwing.
    if (!std::filesystem::exists(std::filesystem::path(file), error))
        return tr("The file does not exist.");
    if (failure.empty())
        return tr("The file cannot be read.");
    std::wstring reason;
    // The step's words are taken as UTF-8 and shown as they are, without a translation.
    ci::UTF8ToWStringReplacing(failure, reason);
    return reason;
}

// The headline is translated here, so callers pass the English text. The reason is worked out at
// the time of the call, including the look at the file system.
std::wstring readFailureMessage(const char* headline, const std::wstring& file, const std::string& failure)
{
    return failureMessage(wxString(import_rules_detail::tr(headline)), wxString(file),
                          wxString(readFailureReason(file, failure)))
        .ToStdWstring();
}

// Looks at the name alone and never opens the file. "Detail.THMX" is a THERM detail,
// "plan.dxf.bak" is unknown, and any ".xml" counts as Edilclima until its reader refuses it.
ImportKind importKind(const std::wstring& file)
{
    const std::wstring lower = boost::algorithm::to_lower_copy(file);
    if (boost::algorithm::ends_with(lower, L".dxf"))
        return ImportKind::Dxf;
    if (boost::algorithm::ends_with(lower, L".thmx"))
        return ImportKind::Therm;
    if (boost::algorithm::ends_with(lower, L".xml"))
        return ImportKind::Edilclima;
    return ImportKind::Unknown;
}

// A return inside the switch skips the hand-over of the exchange path, a break goes on to it. Keep
// that difference when adding a kind.
void runImport(const ImportRoad& road, const std::wstring& file, const std::wstring& edilclimaPath)
{
    using namespace import_rules_detail;
    std::wstring path = file;
    // The dialog opens only when no file was given. A dialog that answers true but leaves the path
    // empty counts as no choice.
    const bool chosen = !path.empty() || (road.chooseFile && road.chooseFile(path) && !path.empty());
    if (chosen)
    {
        // Told before the kind is known, so it also runs for files that are refused or of an
        // unknown kind.
        if (road.fileChosen)
            road.fileChosen(path);
        switch (importKind(path))
        {
        case ImportKind::Dxf:
            if (!importDxf(road, path))
                return;
            break;
        case ImportKind::Therm:
            importTherm(road, path);
            break;
        case ImportKind::Edilclima:
            // A refused Edilclima file ends the whole command, whereas a refused drawing or THERM
            // detail does not.
            if (!importEdilclimaFile(road, path))
                return;
            break;
        case ImportKind::Unknown:
            report(road.showError, "This kind of file cannot be imported.");
            break;
        }
    }
    // Also reached when no file was chosen. It comes after the import so that the mark is put into
    // the project as the import left it.
    if (!edilclimaPath.empty())
        handOverEdilclimaPath(*road.project, edilclimaPath);
}

void handOverEdilclimaPath(ProjectData& project, const std::wstring& edilclimaPath)
{
    // The input is copied, marked and set again, so its other parameters are kept.
    BridgeGeneratorInput input = project.getBridgeGeneratorInput();
    input.parameters["source"] = std::wstring(L"Edilclima");
    project.setBridgeGeneratorInput(input);
    std::string path;
    ci::stdString_to_UTF8(edilclimaPath, path);
    setEdilclimaPath(path);
}

// Builds the step for the kind, then either hands it to the task starter or validates it on the
// spot. The node check comes first because the step is built over those nodes.
bool importFirstGeneration(FirstGenerationKind kind, const boost::shared_ptr<ProjectData>& project,
                           const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& globalParameters,
                           const TaskStarter& startTask, const SectionIndices& indices,
                           const std::wstring& file, bool runAsTask, const ErrorReporter& showError,
                           const ReadStarted& readStarted)
{
    using namespace import_rules_detail;
    const bool px1 = kind == FirstGenerationKind::PX1;
    const char* failure = px1 ? "Can't open Pallidor Suite 1 file; operation aborted."
                              : "Can't open Ostrel Suite 1 file; operation aborted.";
    const SectionNodes nodes = sectionNodes(*project, indices);
    // Only PX1 needs the elements node: with an elements group out of range an OX1 import still
    // works, while a PX1 import stops here.
    if (!nodes.complete(px1) || !globalParameters)
    {
        report(showError, failure);
        return false;
    }
    boost::shared_ptr<ci::AlgorithmValidator> step;
    std::string refusal;
    if (px1)
    {
        step = boost::make_shared<ci::geometry::PX1ImportAlgorithmValidator2D>(
            "px1_import", file, nodes.lines, nodes.elements, nodes.pslg, nodes.areas, nodes.boundary,
            globalParameters, nodes.dictionary);
        // getFailure is static and so not tied to this step. Its text is copied right after the
        // step is made, before another import can replace it.
        refusal = ci::geometry::PX1ImportAlgorithmValidator2D::getFailure();
    }
    else
    {
        step = boost::make_shared<ci::geometry::OX1ImportAlgorithmValidator2D>(
            "ox1_import", file, nodes.lines, nodes.pslg, nodes.areas, nodes.boundary, globalParameters,
            nodes.dictionary);
        refusal = ci::geometry::OX1ImportAlgorithmValidator2D::getFailure();
    }

    if (runAsTask)
    {
        // The reason is already known, so the function returns the copied text and need not hold
        // the step.
        if (readStarted)
            readStarted(file, [refusal] { return refusal; });
        startTask(step, px1 ? IMPORT_PX1_TASK_ID : IMPORT_OX1_TASK_ID,
                  tr(px1 ? "Importing from PX1" : "Importing from OX1"), TaskManager::WAIT_FOR_TASKS);
        return true;
    }
    // Stays false when validate() throws, so an exception and a plain refusal share the message
    // below.
    bool read = false;
    try
    {
        read = step->validate();
    }
    catch (const std::exception& error)
    {
        std::string path;
        ci::stdString_to_UTF8(file, path);
        errorLog() << "First-generation import of " << path << " failed: " << error.what() << '\n';
        // Replaces the text copied when the step was made, since the exception is the later cause.
        refusal = error.what();
    }
    if (!read && showError)
        showError(readFailureMessage(failure, file, refusal));
    return read;
}

std::vector<ci::ParameterMap> dxfExportDescriptors()
{
    using import_rules_detail::tr;
    // The "bind" value is the key under which exportToDXF looks up the scale; the two must be
    // changed together.
    ci::ParameterMap scale{{"bind", std::string("scale")},
                           {"name", tr("Scale")},
                           {"type", std::string("double")},
                           {"default", 1000.0}};
    // Only shown to the user: the export does not read this value back.
    ci::ParameterMap warning{
        {"bind", std::string("warning")},
        {"name", tr("WARNING:")},
        {"type", std::string("string")},
        {"default", tr("Software's unit is meters; if exported\nfile uses millimeters, please "
                       "set scale factor to 1000.0.")},
        {"size", ci::math::vec2<int>(250, 70)},
        {"read_only", true}};
    return {scale, warning};
}

// The path is first used by save(), so a failure while the lines are being collected returns
// before the target file is touched.
bool writeDXF(const std::wstring& file, const ci::geometry::LinesGraph2D& graph, double scale)
{
    ci::geometry::DXFExport dxf;
    if (!dxf.beginEntities())
        return false;
    for (const auto* arch : graph.getArches())
    {
        if (!arch)
            continue;
        // With a scale of 1000 the point (0.25, 1.5) is written as (250, 1500, 0). The height is 0
        // because the graph is flat.
        const ci::math::vec3<double> first(arch->v1.x * scale, arch->v1.y * scale, 0.0);
        const ci::math::vec3<double> second(arch->v2.x * scale, arch->v2.y * scale, 0.0);
        if (!dxf.line(first, second, 0))
            return false;
    }
    // The order matters: save() is not called when closing the entities fails, so an incomplete
    // drawing is not written.
    return dxf.endEntities() && dxf.save(file);
}

bool exportToDXF(const std::wstring& file, const ci::geometry::LinesGraph2D& graph,
                 const boost::function<bool(ci::ParameterMap&)>& askSettings)
{
    ci::ParameterMap settings;
    // Cancelling answers true so that the caller does not take it for a failed export. A missing
    // settings function is treated the same way.
    if (!askSettings || !askSettings(settings))
        return true;
    // Equals the default offered by dxfExportDescriptors; keep both the same.
    double scale = 1000.0;
    ci::get_param("scale", settings, scale);
    return writeDXF(file, graph, scale);
}

} // namespace Veltrin
