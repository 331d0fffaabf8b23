#pragma once

// The generated layout of the curve key editor: the toolbar, the place of the
// canvas and the fields of the selected key. Its handlers only let their
// events go on; SpEditorMainPanel gives them their work.

#include <wx/panel.h>

class wxAuiToolBar;
class wxBoxSizer;
class wxGridBagSizer;
class wxStaticText;

namespace TorviKastelworksWidgets
{

class TorviComboBox;
class TorviTextCtrl;

class MainPanel : public wxPanel
{
public:
    enum ToolId
    {
        ID_LOAD_CURVE = 1000,
        ID_SAVE_CURVE,
        ID_UNDO,
        ID_REDO,
        ID_ADD_KEY,
        ID_DELETE_KEY,
        ID_MOVE,
        ID_MOVE_TANGENT,
        ID_DELETE_ALL_KEYS,
        ID_ZOOM_IN,
        ID_ZOOM_OUT,
        ID_ZOOM_EXTENTS,
        ID_LOCK_ZOOM_X,
        ID_LOCK_ZOOM_Y,
        ID_WEIGHTED,
    };
    // The tool names of the bitmap files, "tiw_spe_" + name + ".png", in id order.
    static const char* const toolNames[15];

    explicit MainPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~MainPanel() override;

    wxAuiToolBar* getToolBar() const { return m_pToolBar; }

protected:
    virtual void OnLoadCurve(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveCurve(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUndo(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUndoUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnRedo(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRedoUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnDeleteAllKeys(wxCommandEvent& event) { event.Skip(); }
    virtual void OnZoomIn(wxCommandEvent& event) { event.Skip(); }
    virtual void OnZoomOut(wxCommandEvent& event) { event.Skip(); }
    virtual void OnZoomExtents(wxCommandEvent& event) { event.Skip(); }
    virtual void OnWeightedTangents(wxCommandEvent& event) { event.Skip(); }

    wxBoxSizer* m_pMainSizer = nullptr;
    wxAuiToolBar* m_pToolBar = nullptr;
    wxGridBagSizer* m_pKeySizer = nullptr;
    TorviComboBox* m_pPreInfinityChoice = nullptr;
    TorviComboBox* m_pPostInfinityChoice = nullptr;
    TorviTextCtrl* m_pPosXText = nullptr;
    TorviTextCtrl* m_pPosYText = nullptr;
    TorviTextCtrl* m_pInAngleText = nullptr;
    TorviTextCtrl* m_pInWeightText = nullptr;
    TorviComboBox* m_pInTangentChoice = nullptr;
    TorviTextCtrl* m_pOutAngleText = nullptr;
    TorviTextCtrl* m_pOutWeightText = nullptr;
    TorviComboBox* m_pOutTangentChoice = nullptr;

private:
    void connectHandlers(bool connect);
};

} // namespace TorviKastelworksWidgets
