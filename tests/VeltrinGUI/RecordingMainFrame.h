#pragma once

#include "MainFrameBase.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

namespace veltrin_gui_test
{

// The main window form with every handler overridden to record its name (the
// event is not skipped), and its members opened to the tests.
class RecordingMainFrame : public Veltrin::MainFrameBase
{
public:
    // The null parent makes this a top-level window. Such a window is normally created with new
    // and ended with Destroy(), which defers the deletion until pending events have been dealt
    // with, so a test has to process events afterwards.
    RecordingMainFrame() : MainFrameBase(nullptr, wxID_ANY, "Veltrin Suite") {}

    // Grows with each handler call, in call order and with repeats, and is not emptied anywhere in
    // this class. The toolkit sends update-UI events of its own accord when idle, so a test that
    // expects one exact name should clear the list immediately before it sends its event.
    std::vector<std::string> calls;

    using MainFrameBase::m_auiToolBar;
    using MainFrameBase::m_batchScriptMenuItem;
    using MainFrameBase::m_editMenu;
    using MainFrameBase::m_fileMenu;
    using MainFrameBase::m_gauge;
    using MainFrameBase::m_helpMenu;
    using MainFrameBase::m_leftPanel;
    using MainFrameBase::m_mainNotebook;
    using MainFrameBase::m_menubar;
    using MainFrameBase::m_mgr;
    using MainFrameBase::m_newMenuItem;
    using MainFrameBase::m_openMenuItem;
    using MainFrameBase::m_printMenu;
    using MainFrameBase::m_progressPanel;
    using MainFrameBase::m_saveAsMenuItem;
    using MainFrameBase::m_saveMenuItem;
    using MainFrameBase::m_snapAxesButton;
    using MainFrameBase::m_snapGridButton;
    using MainFrameBase::m_snapVerticesButton;
    using MainFrameBase::m_statusPanel;
    using MainFrameBase::m_statusText0;
    using MainFrameBase::m_statusText1;
    using MainFrameBase::m_statusText2;
    using MainFrameBase::m_stopButton;
    using MainFrameBase::m_viewMenu;
    using MainFrameBase::m_viewportPanel;
    using MainFrameBase::m_viewportSizer;

// The preprocessor turns the handler's name into the recorded string, so expectations in tests
// have to use the identical spelling. Because of override, a handler that is renamed in the base
// form or takes another event class breaks the build here instead of silently going unrecorded.
// The macro is undefined after the list to keep it from reaching files that include this header.
#define VELTRIN_RECORD(Handler, Event)                                                                       \
    void Handler(Event&) override                                                                            \
    {                                                                                                        \
        calls.push_back(#Handler);                                                                           \
    }

    // Recording a close event does not destroy the window, so it stays open after the event and
    // has to be ended explicitly. The update-UI overrides likewise set no enabled or checked
    // state, which leaves the controls as they were. A key or wheel event recorded here gets no
    // default processing, because it is not skipped.
    VELTRIN_RECORD(OnClose, wxCloseEvent)
    VELTRIN_RECORD(OnKeyDown, wxKeyEvent)
    VELTRIN_RECORD(OnMouseWheel, wxMouseEvent)
    VELTRIN_RECORD(OnNewMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnOpenMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnOpenBackupMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnSaveMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnSaveAsMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnSaveCompactAsMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnImportMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnExportMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnMergeMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnBatchScriptMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnSaveSystemInformationMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnPrintReportViewsMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnPrintReportMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnPrintAreasMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnPrintBoundaryMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnPrintIsothermsMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnPrintViewportMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnResetSettings, wxCommandEvent)
    VELTRIN_RECORD(OnExitMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnUndoMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnRedoMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnGenerateBridgeMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnTransformMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnSelectByMaterialMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnSimplifyMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnZoomInMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnZoomOutMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnZoomRectMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnZoomExtentMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnViewUsedMaterialsMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnViewViewISO15099GlazingSystem, wxCommandEvent)
    VELTRIN_RECORD(OnViewUsedBoundariesMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnViewLambdaEqMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnViewLabelToolMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnViewViewslMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnViewScriptEditorMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnViewPythonConsoleMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnViewSettingsMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnViewUserSettingsMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnDocumentationMenuItem, wxCommandEvent)
    VELTRIN_RECORD(OnCheckUpdates, wxCommandEvent)
    VELTRIN_RECORD(OnMaximizeViewport, wxCommandEvent)
    VELTRIN_RECORD(OnUndoUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(OnRedoUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(On3DView, wxCommandEvent)
    VELTRIN_RECORD(On3DViewUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(OnSelectionThresholdSmall, wxCommandEvent)
    VELTRIN_RECORD(OnSelectionThresholdBig, wxCommandEvent)
    VELTRIN_RECORD(OnRuler, wxCommandEvent)
    VELTRIN_RECORD(OnRulerUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(OnDeselectView, wxCommandEvent)
    VELTRIN_RECORD(OnDeselectViewUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(OnShowFlowAreasResult, wxCommandEvent)
    VELTRIN_RECORD(OnShowFlowBoundariesResult, wxCommandEvent)
    VELTRIN_RECORD(OnShowCondensationBoundariesResult, wxCommandEvent)
    VELTRIN_RECORD(OnShowLFactors, wxCommandEvent)
    VELTRIN_RECORD(OnShowGFactors, wxCommandEvent)
    VELTRIN_RECORD(OnShowGlaserResult, wxCommandEvent)
    VELTRIN_RECORD(OnStopTask, wxCommandEvent)
    VELTRIN_RECORD(OnStopTaskUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(OnSnapGridButton, wxCommandEvent)
    VELTRIN_RECORD(OnSnapGridButtonUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(OnSnapAxesButton, wxCommandEvent)
    VELTRIN_RECORD(OnSnapAxesButtonUpdateUI, wxUpdateUIEvent)
    VELTRIN_RECORD(OnSnapVerticesButton, wxCommandEvent)
    VELTRIN_RECORD(OnSnapVerticesButtonUpdateUI, wxUpdateUIEvent)

#undef VELTRIN_RECORD
};

} // namespace veltrin_gui_test
