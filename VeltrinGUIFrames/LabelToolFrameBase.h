#pragma once

#include "FormTools.h"
#include "FrameIds.h"

#include <wx/frame.h>

#include <vector>

class wxAuiToolBar;
class wxListBox;
class wxScrolledWindow;
class wxStaticText;

namespace TorviKastelworksWidgets
{
class TorviParamsPanel;
class TorviScrollBar;
}

namespace Veltrin
{

// The layout of the label tool window: the tool bar of label commands, the
// list of the drawing's labels (kept sorted) beside the list of label layers,
// and the properties of the selected labels, which scroll when the window is
// as high as the display. Every event reaches a virtual
// handler that only skips it, so an unhandled close request closes the window.
class LabelToolFrameBase : public wxFrame
{
public:
    // How many handlers the form connects.
    static constexpr int handlerCount = 27;
    // The tool bar, left to right.
    static const std::vector<FormTool>& toolBarTools();

    LabelToolFrameBase(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style);
    ~LabelToolFrameBase() override;
    LabelToolFrameBase(const LabelToolFrameBase&) = delete;
    LabelToolFrameBase& operator=(const LabelToolFrameBase&) = delete;

protected:
    wxAuiToolBar* m_labelToolBar = nullptr;
    wxStaticText* m_labelsStaticText = nullptr;
    wxListBox* m_labelsListBox = nullptr;
    wxStaticText* m_layersStaticText = nullptr;
    wxListBox* m_layersListBox = nullptr;
    // The label's properties, in a column that scrolls by its painted bar.
    wxScrolledWindow* m_labelParamsArea = nullptr;
    TorviKastelworksWidgets::TorviScrollBar* m_labelParamsScrollBar = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_labelParamsPanel = nullptr;

    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnCreateScreenLabel(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCreateScreenLabelUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnCreateWorldLabel(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCreateDirectedLabel(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCreateDimensionLabel(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCreateDimensionLabelUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnCreateSampleLabel(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCreateSampleLabelUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnRemoveLabels(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRemoveLabelsUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnCloneLabels(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCloneLabelsUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnMoveLabelsUp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMoveLabelsUpUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnLockLabels(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLockLabelsUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnUndo(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUndoUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnRedo(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRedoUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnInsertTagIntoLabel(wxCommandEvent& event) { event.Skip(); }
    virtual void OnInsertTagIntoLabelUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnLibrary(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLabelsList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLayersList(wxCommandEvent& event) { event.Skip(); }

private:
    // Binds (or unbinds) the handlers in their declared order; the number of
    // connections made (or removed).
    int connectHandlers(bool connect);
};

} // namespace Veltrin
