#pragma once

#include "PaletteRules.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/panel.h>

#include <set>
#include <vector>

class wxBitmapButton;
class wxBoxSizer;
class wxKeyEvent;
class wxUpdateUIEvent;

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The palette of drawing and editing tools of the 2D editors: rows of flat
// bitmap buttons, chosen at construction by a tool mask (bit numbers as in
// palette::toolTable()). The palette performs no edit: its owner binds the
// buttons' wxEVT_BUTTON by the ids it reads from the button members. The
// palette shows the active tool through the theme, enables the tools from the
// owner's callbacks and a busy predicate on every update-UI pass, enables the
// keyboard-entry button after a tool that accepts typed coordinates, and hides
// the axes and group rows in basic mode. GUI thread only.
class TorviGraph2DPrimitivesPanel : public wxPanel
{
public:
    TorviGraph2DPrimitivesPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                long tools, long style, const wxString& name);
    ~TorviGraph2DPrimitivesPanel() override;

    // Keeps the theme and applies it to the palette and its buttons.
    void setGraphicLayout(boost::shared_ptr<TorviGraphicLayout> layout);
    // The enabling callbacks of the current editor; an empty one keeps its
    // tools disabled. They run on every idle pass: keep them cheap.
    void setCallbacks(boost::function<bool()> canModifyNodes, boost::function<bool()> canGroup,
                      boost::function<bool()> canUngroup, boost::function<bool()> canModifyAxes);
    // Clears the active-tool highlight and disables the keyboard button.
    void stopOperations();
    // Advanced mode shows the axes and group rows, basic mode hides them.
    void setAdvanced(bool advanced);
    bool isAdvanced() const;
    // Registers a tool button of bits 0 to 9, 13 and 14.
    void initButton(wxBitmapButton* button, bool keyboard);
    // The button of a tool; null when the tool mask did not create it.
    wxBitmapButton* toolButton(palette::Tool tool) const;
    // The tool whose button has the window id `id`; false for none.
    bool toolOfId(int id, palette::Tool& tool) const;

    void OnButtonClicked(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnAdvancedBasic(wxCommandEvent& event);
    void OnAdvancedBasicUpdateUI(wxUpdateUIEvent& event);
    void OnCreateAxesUpdateUI(wxUpdateUIEvent& event);
    void OnModifyNodesUpdateUI(wxUpdateUIEvent& event);
    void OnModifyAxesUpdateUI(wxUpdateUIEvent& event);
    void OnGroupUpdateUI(wxUpdateUIEvent& event);
    void OnUngroupUpdateUI(wxUpdateUIEvent& event);

    // Rows, separators and buttons: null when the tool mask does not create
    // them. The owners read the buttons' ids.
    wxBoxSizer* m_pAxesSizer = nullptr;
    wxBoxSizer* m_pGroupSizer = nullptr;
    wxBoxSizer* m_pKeyboardSizer = nullptr;
    wxBoxSizer* m_pBottomSeparatorSizer = nullptr;
    wxPanel* m_pTopSeparator = nullptr;
    wxPanel* m_pBottomSeparator = nullptr;
    wxBitmapButton* m_pCreateLine = nullptr;
    wxBitmapButton* m_pCreateLineStrip = nullptr;
    wxBitmapButton* m_pCreateRectangle = nullptr;
    wxBitmapButton* m_pCreateArch = nullptr;
    wxBitmapButton* m_pCreateLayers = nullptr;
    wxBitmapButton* m_pCutLine = nullptr;
    wxBitmapButton* m_pRemoveLine = nullptr;
    wxBitmapButton* m_pMoveLine = nullptr;
    wxBitmapButton* m_pOffsetLines = nullptr;
    wxBitmapButton* m_pDuplicateLines = nullptr;
    wxBitmapButton* m_pCreateClosedPath = nullptr;
    wxBitmapButton* m_pRemoveClosedPath = nullptr;
    wxBitmapButton* m_pKeyboard = nullptr;
    wxBitmapButton* m_pGroup = nullptr;
    wxBitmapButton* m_pUngroup = nullptr;
    wxBitmapButton* m_pCreateHorizontalAxes = nullptr;
    wxBitmapButton* m_pCreateVerticalAxes = nullptr;
    wxBitmapButton* m_pRemoveAxes = nullptr;
    wxBitmapButton* m_pRemoveAllAxes = nullptr;
    wxBitmapButton* m_pMoveAxes = nullptr;
    wxBitmapButton* m_pAdvancedBasic = nullptr;

    // Every tool button in creation order (not the keyboard button, not the
    // switch); the highlight works on these only.
    std::vector<wxBitmapButton*> m_buttons;
    // The tool buttons that accept keyboard entry.
    std::set<wxBitmapButton*> m_keyboardButtons;

    boost::function<bool()> m_canModifyNodes;
    boost::function<bool()> m_canGroup;
    boost::function<bool()> m_canUngroup;
    boost::function<bool()> m_canModifyAxes;
    // Assigned by the owner: while it answers true the gated tools are disabled.
    boost::function<bool()> m_isBusy;

    boost::shared_ptr<TorviGraphicLayout> m_graphicLayout;

private:
    void buildRows(long tools);
    wxBitmapButton* createButton(const char* icon, const char* sourceName);
    wxPanel* createSeparator();
    wxBitmapButton*& memberOf(palette::Tool tool);
    void bindUpdateUI(wxBitmapButton* button, palette::EnablingRule rule);
    void unbindChildren();
    void applyEnabling(wxUpdateUIEvent& event, palette::EnablingRule rule,
                       const boost::function<bool()>& callback);
};

} // namespace TorviKastelworksWidgets
