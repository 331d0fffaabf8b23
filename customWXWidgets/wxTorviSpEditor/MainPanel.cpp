#include "wxTorviSpEditor/MainPanel.h"

#include "ProcessLog.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/filename.h>
#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

const char* const MainPanel::toolNames[15] = {
    "LoadCurve",     "SaveCurve", "Undo",    "Redo",       "AddKey",    "DeleteKey", "Move",    "MoveTangent",
    "DeleteAllKeys", "ZoomIn",    "ZoomOut", "ZoomExtent", "LockZoomX", "LockZoomY", "Weighted"};

namespace
{

constexpr int kToolSize = 24;

// The tool's picture from the resource folder; a blank one (and one log
// line) when the file is missing or unreadable.
wxBitmap toolBitmap(int id)
{
    const wxString file =
        wxString::Format("Icons/tiw_spe_%s.png", MainPanel::toolNames[id - MainPanel::ID_LOAD_CURVE]);
    if (wxFileName::FileExists(file))
    {
        wxLogNull quiet;
        wxImage image;
        if (image.LoadFile(file, wxBITMAP_TYPE_PNG) && image.IsOk())
            return wxBitmap(image);
    }
    errorLog() << "Curve editor: tool picture " << file.utf8_string()
               << " not found in the resource folder\n";
    wxImage blank(kToolSize, kToolSize);
    blank.InitAlpha();
    for (int y = 0; y < kToolSize; ++y)
        for (int x = 0; x < kToolSize; ++x)
            blank.SetAlpha(x, y, 0);
    return wxBitmap(blank);
}

wxStaticText* label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

} // namespace

MainPanel::MainPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);

    m_pToolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_HORIZONTAL);
    struct Tool
    {
        int id;
        wxItemKind kind;
        wxString tip;
    };
    const Tool tools[] = {
        {ID_LOAD_CURVE, wxITEM_NORMAL, _("Load curve")},
        {ID_SAVE_CURVE, wxITEM_NORMAL, _("Save curve")},
        {ID_UNDO, wxITEM_NORMAL, wxString()},
        {ID_REDO, wxITEM_NORMAL, wxString()},
        {ID_ADD_KEY, wxITEM_RADIO, _("Add key")},
        {ID_DELETE_KEY, wxITEM_RADIO, _("Delete key")},
        {ID_MOVE, wxITEM_RADIO, _("Move")},
        {ID_MOVE_TANGENT, wxITEM_RADIO, _("Move tangent")},
        {ID_DELETE_ALL_KEYS, wxITEM_NORMAL, _("Delete all keys")},
        {ID_ZOOM_IN, wxITEM_NORMAL, _("Zoom in")},
        {ID_ZOOM_OUT, wxITEM_NORMAL, _("Zoom out")},
        {ID_ZOOM_EXTENTS, wxITEM_NORMAL, _("Zoom extents")},
        {ID_LOCK_ZOOM_X, wxITEM_CHECK, _("Lock zoom on X axis")},
        {ID_LOCK_ZOOM_Y, wxITEM_CHECK, _("Lock zoom on Y axis")},
        {ID_WEIGHTED, wxITEM_CHECK, _("Weighted tangents")},
    };
    for (const Tool& tool : tools)
    {
        // Undo and Redo carry the label "tool" and no tooltip, as they always have.
        const bool undoRedo = tool.id == ID_UNDO || tool.id == ID_REDO;
        m_pToolBar->AddTool(tool.id, undoRedo ? _("tool") : tool.tip, toolBitmap(tool.id), tool.tip,
                            tool.kind);
        if (tool.id == ID_SAVE_CURVE || tool.id == ID_REDO || tool.id == ID_DELETE_ALL_KEYS ||
            tool.id == ID_LOCK_ZOOM_Y)
            m_pToolBar->AddSeparator();
    }
    m_pToolBar->Realize();
    // No mode tool is toggled at start (ToggleTool can only check a radio tool).
    for (int mode = ID_ADD_KEY; mode <= ID_MOVE_TANGENT; ++mode)
    {
        wxAuiToolBarItem* item = m_pToolBar->FindTool(mode);
        item->SetState(item->GetState() & ~wxAUI_BUTTON_STATE_CHECKED);
    }
    m_pMainSizer->Add(m_pToolBar, 0, wxEXPAND, 0);

    m_pKeySizer = new wxGridBagSizer(0, 0);
    const int border = wxALL | wxALIGN_CENTER_VERTICAL;
    const auto field = [this](TorviTextCtrl** out)
    {
        return TorviGraphicLayout::createTorviTextCtrlStatic(this, out, wxTE_RIGHT | wxTE_PROCESS_ENTER,
                                                             wxSize(90, -1));
    };
    const auto choice = [this](const wxArrayString& entries)
    { return new TorviComboBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, entries); };
    wxArrayString infinity;
    for (const char* text : {"Constant", "Linear", "Cycle", "Cycle relative", "Oscillate"})
        infinity.Add(wxGetTranslation(text));
    wxArrayString incoming;
    for (const char* text : {"Fixed", "Linear", "Flat", "Smooth"})
        incoming.Add(wxGetTranslation(text));
    wxArrayString outgoing;
    for (const char* text : {"Fixed", "Linear", "Flat", "Step", "Smooth"})
        outgoing.Add(wxGetTranslation(text));

    m_pPreInfinityChoice = choice(infinity);
    m_pPostInfinityChoice = choice(infinity);
    m_pInTangentChoice = choice(incoming);
    m_pOutTangentChoice = choice(outgoing);

    m_pKeySizer->Add(label(this, _("Pre-infinity:")), wxGBPosition(0, 0), wxDefaultSpan, border, 5);
    m_pKeySizer->Add(m_pPreInfinityChoice, wxGBPosition(0, 1), wxDefaultSpan, border | wxEXPAND, 5);
    m_pKeySizer->Add(label(this, _("Post-infinity:")), wxGBPosition(0, 2), wxDefaultSpan, border, 5);
    m_pKeySizer->Add(m_pPostInfinityChoice, wxGBPosition(0, 3), wxDefaultSpan, border | wxEXPAND, 5);
    m_pKeySizer->Add(label(this, _("Pos:")), wxGBPosition(1, 0), wxDefaultSpan, border, 5);
    m_pKeySizer->Add(field(&m_pPosXText), wxGBPosition(1, 1), wxDefaultSpan, border, 5);
    m_pKeySizer->Add(field(&m_pPosYText), wxGBPosition(1, 2), wxDefaultSpan, border, 5);
    m_pKeySizer->Add(label(this, _("In-tangent:")), wxGBPosition(2, 0), wxDefaultSpan, border, 5);
    m_pKeySizer->Add(field(&m_pInAngleText), wxGBPosition(2, 1), wxDefaultSpan, border, 5);
    m_pKeySizer->Add(field(&m_pInWeightText), wxGBPosition(2, 2), wxDefaultSpan, border, 5);
    m_pKeySizer->Add(m_pInTangentChoice, wxGBPosition(2, 3), wxDefaultSpan, border | wxEXPAND, 5);
    m_pKeySizer->Add(label(this, _("Out-tangent:")), wxGBPosition(3, 0), wxDefaultSpan, border, 5);
    m_pKeySizer->Add(field(&m_pOutAngleText), wxGBPosition(3, 1), wxDefaultSpan, border, 5);
    m_pKeySizer->Add(field(&m_pOutWeightText), wxGBPosition(3, 2), wxDefaultSpan, border, 5);
    m_pKeySizer->Add(m_pOutTangentChoice, wxGBPosition(3, 3), wxDefaultSpan, border | wxEXPAND, 5);
    m_pMainSizer->Add(m_pKeySizer, 0, wxALIGN_CENTER_HORIZONTAL, 0);

    SetSizer(m_pMainSizer);
    Layout();
    connectHandlers(true);
}

MainPanel::~MainPanel()
{
    connectHandlers(false);
}

void MainPanel::connectHandlers(bool connect)
{
    const auto command = [&](int id, void (MainPanel::*handler)(wxCommandEvent&))
    {
        if (connect)
            m_pToolBar->Bind(wxEVT_TOOL, handler, this, id);
        else
            m_pToolBar->Unbind(wxEVT_TOOL, handler, this, id);
    };
    const auto update = [&](int id, void (MainPanel::*handler)(wxUpdateUIEvent&))
    {
        if (connect)
            m_pToolBar->Bind(wxEVT_UPDATE_UI, handler, this, id);
        else
            m_pToolBar->Unbind(wxEVT_UPDATE_UI, handler, this, id);
    };
    command(ID_LOAD_CURVE, &MainPanel::OnLoadCurve);
    command(ID_SAVE_CURVE, &MainPanel::OnSaveCurve);
    command(ID_UNDO, &MainPanel::OnUndo);
    update(ID_UNDO, &MainPanel::OnUndoUpdateUI);
    command(ID_REDO, &MainPanel::OnRedo);
    update(ID_REDO, &MainPanel::OnRedoUpdateUI);
    command(ID_DELETE_ALL_KEYS, &MainPanel::OnDeleteAllKeys);
    command(ID_ZOOM_IN, &MainPanel::OnZoomIn);
    command(ID_ZOOM_OUT, &MainPanel::OnZoomOut);
    command(ID_ZOOM_EXTENTS, &MainPanel::OnZoomExtents);
    command(ID_WEIGHTED, &MainPanel::OnWeightedTangents);
}

} // namespace TorviKastelworksWidgets
