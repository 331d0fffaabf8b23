/*
 * Connects the import and export rules to the windows. mainFrameImport fills an ImportRoad with
 * callbacks for the file dialog, the DXF options, messages, tasks and canvas refresh, then leaves
 * the sequence of steps to runImport. The two first-generation entries pack their indices and
 * share importFirstGeneration, differing in the kind they pass. exportToDXF supplies a settings
 * dialog as a callback to the overload that does the writing. A dialog callback returns false on
 * cancel and fills its argument only on OK.
 */
#include "MainFrameImport.h"

#include "AuiArt.h"
#include "GLCanvas.h"
#include "TaskManager.h"
#include "Translation.h"

#include "wxTorviConstructionMaterialsPanel/PanelMaterialLookup.h"
#include "wxTorviImportDXFDlg/TorviImportDXFDlg.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wx_utility/gui/FileDialogFolders.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <memory>

namespace Veltrin
{

// Pairs of description and pattern, separated by bars as wxFileDialog expects. The extern
// declaration in the header gives this constant external linkage; without it a const at namespace
// scope would be private to this file.
const wchar_t* const kImportWildcard =
    L"dxf files (*.dxf)|*.dxf|Therm xml files (*.thmx)|*.thmx|Edilclima files (*.xml)|*.xml";

namespace import_windows_detail
{

wxString translated(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

// The reporter keeps the bare window pointer, so it must not be called after that window is gone.
ErrorReporter errorBox(wxWindow* parent)
{
    return [parent](const std::wstring& message)
    { wxMessageBox(message, translated("Error"), wxOK, parent); };
}

// The returned function shares ownership of the task manager and dereferences it at each call. The
// first-generation entries therefore pass an empty TaskStarter when they have no manager.
TaskStarter taskStarter(const boost::shared_ptr<TaskManager>& taskManager)
{
    return [taskManager](const boost::shared_ptr<ci::AlgorithmValidator>& node, int taskId,
                         const std::wstring& text, int flags)
    { taskManager->startTask(node, taskId, text, flags); };
}

} // namespace import_windows_detail

void mainFrameImport(
    wxWindow* parent, const boost::shared_ptr<ProjectData>& project,
    const boost::function<LinesEditorPtr()>& linesEditor,
    const boost::function<AreasEditorPtr()>& areasEditor,
    const boost::function<boost::shared_ptr<ci::ParameterMapAlgorithmValidator>()>& globalParameters,
    const boost::shared_ptr<TaskManager>& taskManager, const boost::shared_ptr<ci::UnitsManager>& units,
    const boost::shared_ptr<const ImportClimaticCountries>& countries, GLCanvas* canvas,
    TorviKastelworksWidgets::TorviConstructionMaterialsPanel* materialsPanel,
    const boost::function<SectionIndices()>& indices, const boost::function<void()>& newProject,
    const boost::function<void()>& newUntitledProject,
    const boost::function<void(const std::wstring&)>& fileChosen,
    const boost::function<void(const BridgeGeneratorInput&)>& generateBridge, const std::wstring& file,
    const std::wstring& edilclimaPath, const ReadStarted& readStarted, const DrawingImported& drawingImported)
{
    using namespace import_windows_detail;
    // Owned by this function, while the road gets a bare pointer to it, so the lookup is valid
    // only until this function returns. Without a panel the pointer stays null.
    std::unique_ptr<TorviKastelworksWidgets::PanelMaterialLookup> materials;
    if (materialsPanel)
        materials = std::make_unique<TorviKastelworksWidgets::PanelMaterialLookup>(*materialsPanel);

    // The editors, global parameters and indices go in as getters, not as values, so that
    // runImport can ask for them after a new project has replaced the section's nodes.
    ImportRoad road;
    road.project = project;
    road.linesEditor = linesEditor;
    road.areasEditor = areasEditor;
    road.globalParameters = globalParameters;
    road.indices = indices;
    road.startTask = taskStarter(taskManager);
    road.materials = materials.get();
    road.units = units;
    road.countries = countries;
    road.newProject = newProject;
    road.newUntitledProject = newUntitledProject;
    road.fileChosen = fileChosen;
    road.generateBridge = generateBridge;
    // The canvas is optional; without one a refresh does nothing.
    road.refreshCanvas = [canvas]
    {
        if (canvas)
            canvas->Refresh();
    };
    road.chooseFile = [parent](std::wstring& path)
    {
        wxFileDialog dialog(parent, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString, kImportWildcard,
                            wxFD_OPEN);
        // Opened as a dialog of the import kind. On cancel the path is left untouched.
        if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::import) != wxID_OK)
            return false;
        path = dialog.GetPath().ToStdWstring();
        return true;
    };
    road.askDxfOptions = [parent, units](DxfImportOptions& options)
    {
        TorviKastelworksWidgets::TorviImportDXFDlg dialog(parent, units, AuiArt::getGraphicLayout(), true);
        // Only the new-project choice and the weld size are preset from the options passed in;
        // centring, scale and fill mode are only read back.
        dialog.setCreateNewProject(options.createNewProject);
        dialog.setWeldSize(options.weld);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // Copied after OK only, so a cancelled dialog leaves the options as they came.
        options.createNewProject = dialog.createNewProject();
        options.centre = dialog.centerProject();
        options.scale = dialog.scaleFactor();
        options.weld = dialog.weldSize();
        options.fillMode = dialog.autoFillMode();
        return true;
    };
    road.showError = errorBox(parent);
    road.readStarted = readStarted;
    road.drawingImported = drawingImported;
    runImport(road, file, edilclimaPath);
}

bool mainFrameImportFromOX1(wxWindow* parent, const boost::shared_ptr<ProjectData>& project,
                            const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& globalParameters,
                            const boost::shared_ptr<TaskManager>& taskManager, int section, int areas,
                            int boundary, const std::wstring& file, bool runAsTask, bool showFailure,
                            const ReadStarted& readStarted)
{
    using namespace import_windows_detail;
    // Filled by name because this format passes no elements group; that index keeps the default of
    // SectionIndices.
    SectionIndices indices;
    indices.section = section;
    indices.areas = areas;
    indices.boundary = boundary;
    // Without a task manager the starter is empty and the task flag is false, even if runAsTask
    // was set. An empty ErrorReporter stands for no message box.
    return importFirstGeneration(FirstGenerationKind::OX1, project, globalParameters,
                                 taskManager ? taskStarter(taskManager) : TaskStarter(), indices, file,
                                 runAsTask && taskManager, showFailure ? errorBox(parent) : ErrorReporter(),
                                 readStarted);
}

bool mainFrameImportFromPX1(wxWindow* parent, const boost::shared_ptr<ProjectData>& project,
                            const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& globalParameters,
                            const boost::shared_ptr<TaskManager>& taskManager, int section, int elementsGroup,
                            int areas, int boundary, const std::wstring& file, bool runAsTask,
                            bool showFailure, const ReadStarted& readStarted)
{
    using namespace import_windows_detail;
    // Filled by position, so the order must match the members of SectionIndices. All four are
    // plain integers, and a swapped pair would compile without complaint.
    const SectionIndices indices{section, elementsGroup, areas, boundary};
    return importFirstGeneration(FirstGenerationKind::PX1, project, globalParameters,
                                 taskManager ? taskStarter(taskManager) : TaskStarter(), indices, file,
                                 runAsTask && taskManager, showFailure ? errorBox(parent) : ErrorReporter(),
                                 readStarted);
}

bool exportToDXF(const std::wstring& file, const boost::shared_ptr<ci::geometry::LinesGraph2D>& graph,
                 wxWindow* parent)
{
    // Without a graph no dialog appears and the result is false, the same as for a failed write.
    if (!graph)
        return false;
    // Picks the overload that takes the graph by reference and a callback for the settings. The
    // callback runs during this call, and its false return tells the overload that the user
    // cancelled.
    return exportToDXF(
        file, *graph,
        [parent](ci::ParameterMap& settings)
        {
            // The fields come from dxfExportDescriptors, and the empty parameter map means that no
            // values from an earlier export are handed in.
            TorviKastelworksWidgets::TorviParamsDlg dialog(
                parent, dxfExportDescriptors(), ci::ParameterMap(), wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN,
                TorviKastelworksWidgets::ParamDescriptorGUIStyle{0, 0, 0, 5, 5, true, true, true, true},
                wxEmptyString, nullptr, AuiArt::getGraphicLayout(), {});
            dialog.SetTitle(import_windows_detail::translated("Export to DXF"));
            if (dialog.ShowModal() != wxID_OK)
                return false;
            // Replaces the whole settings map with the dialog's values; after a cancel it stays as
            // it was.
            settings = dialog.getParameters();
            return true;
        });
}

} // namespace Veltrin
