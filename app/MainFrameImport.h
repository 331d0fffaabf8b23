#pragma once

// The main window's import and export entries: they bind the file dialogs,
// the DXF options, the message boxes, the task manager and the canvas to the
// window-free rules of MainFrameImportRules.h. GUI thread only.

#include "MainFrameImportRules.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

class wxWindow;

namespace TorviKastelworksWidgets
{
class TorviConstructionMaterialsPanel;
}

namespace Veltrin
{

class GLCanvas;
class TaskManager;

// The file dialog's filters: DXF drawings, THERM details, Edilclima files.
extern const wchar_t* const kImportWildcard;

// Imports a DXF drawing, a THERM detail or an Edilclima exchange file into
// the current section (`file` empty: a file dialog of imports asks), then
// hands a given Edilclima exchange path over. The getters are asked once the
// new project of an import was started, which replaces the section's nodes.
// `drawingImported` is told when a drawing with area fill is in the section
// (a plain drawing ends with its task).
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
    const std::wstring& edilclimaPath, const ReadStarted& readStarted = {},
    const DrawingImported& drawingImported = {});

// A first-generation project into the current section, through the task
// manager or directly: true once the task was started, or when the direct
// import worked; false after its message box over `parent` (none without
// `showFailure`: scripts switch the window's messages off).
bool mainFrameImportFromOX1(wxWindow* parent, const boost::shared_ptr<ProjectData>& project,
                            const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& globalParameters,
                            const boost::shared_ptr<TaskManager>& taskManager, int section, int areas,
                            int boundary, const std::wstring& file, bool runAsTask, bool showFailure = true,
                            const ReadStarted& readStarted = {});
bool mainFrameImportFromPX1(wxWindow* parent, const boost::shared_ptr<ProjectData>& project,
                            const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& globalParameters,
                            const boost::shared_ptr<TaskManager>& taskManager, int section, int elementsGroup,
                            int areas, int boundary, const std::wstring& file, bool runAsTask,
                            bool showFailure = true, const ReadStarted& readStarted = {});

// Asks for the scale ("Export to DXF") and writes the graph's lines; true
// when written or cancelled, false when writing failed.
bool exportToDXF(const std::wstring& file, const boost::shared_ptr<ci::geometry::LinesGraph2D>& graph,
                 wxWindow* parent);

} // namespace Veltrin
