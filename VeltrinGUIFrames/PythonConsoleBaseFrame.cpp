#include "PythonConsoleBaseFrame.h"

#include "FormBinding.h"
#include "FormResources.h"

#include <wx/aui/auibar.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace Veltrin
{

PythonConsoleBaseFrame::PythonConsoleBaseFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style), m_mgr(nullptr, wxAUI_MGR_DEFAULT)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_mgr.SetManagedWindow(this);

    m_toolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_HORZ_TEXT);
    const struct
    {
        int id;
        const char* label;
        const char* bitmap;
    } tools[] = {
        {ID_RUN_SCRIPT, "Run script", "Icons/ScriptRun.png"},
        {ID_STOP_SCRIPT, "Stop script", "Icons/ScriptStop.png"},
    };
    for (const auto& tool : tools)
        m_toolBar->AddTool(tool.id, translated(tool.label), formBitmap(tool.bitmap, wxSize(16, 16)),
                           wxNullBitmap, wxITEM_NORMAL, wxEmptyString, wxEmptyString, nullptr);
    m_toolBar->Realize();
    m_mgr.AddPane(m_toolBar, wxAuiPaneInfo()
                                 .Top()
                                 .CaptionVisible(false)
                                 .PinButton(true)
                                 .PaneBorder(false)
                                 .Dock()
                                 .Resizable()
                                 .FloatingSize(wxDefaultSize));

    m_statusBar = CreateStatusBar(1, wxSTB_SIZEGRIP, wxID_ANY);

    m_consolePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_mgr.AddPane(m_consolePanel, wxAuiPaneInfo().CenterPane());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const struct
    {
        wxTextCtrl** text;
        long style;
        int proportion;
    } fields[] = {
        {&m_outputText, wxTE_MULTILINE | wxTE_READONLY, 1},
        {&m_commandText, wxTE_PROCESS_ENTER, 0},
    };
    for (const auto& field : fields)
    {
        *field.text = new wxTextCtrl(m_consolePanel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, field.style);
        (*field.text)->SetForegroundColour(wxColour(0, 0, 0, 255));
        (*field.text)->SetBackgroundColour(wxColour(255, 255, 255, 255));
        sizer->Add(*field.text, field.proportion, wxEXPAND, 5);
    }
    m_consolePanel->SetSizer(sizer);
    m_consolePanel->Layout();
    sizer->Fit(m_consolePanel);

    m_mgr.Update();
    connectHandlers(true);
}

PythonConsoleBaseFrame::~PythonConsoleBaseFrame()
{
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the script console form left handlers connected");
    wxUnusedVar(removed);
    m_mgr.UnInit();
}

int PythonConsoleBaseFrame::connectHandlers(bool connect)
{
    using Base = PythonConsoleBaseFrame;
    FormConnections<Base> c(connect, this);
    c.add(*this, wxEVT_CLOSE_WINDOW, &Base::OnClose);
    c.add(*this, wxEVT_TOOL, &Base::OnRunScript, ID_RUN_SCRIPT);
    c.add(*this, wxEVT_TOOL, &Base::OnStopScript, ID_STOP_SCRIPT);
    c.add(*m_commandText, wxEVT_TEXT_ENTER, &Base::OnCommandTextEnter);
    return c.count();
}

} // namespace Veltrin
