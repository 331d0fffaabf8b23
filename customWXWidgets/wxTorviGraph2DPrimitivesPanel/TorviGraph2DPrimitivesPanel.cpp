#include "TorviGraph2DPrimitivesPanel.h"

#include "wxTorviGraphicLayout/BitmapRescaleRules.h"
#include "wxTorviGraphicLayout/IconFile.h"
#include "wxTorviGraphicLayout/NativeStyling.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "ProcessLog.h"
#include "wx_utility/ClientData.h"

#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>
#include <climits>
#include <ostream>

namespace TorviKastelworksWidgets
{

using palette::EnablingRule;
using palette::Row;
using palette::RowPlan;
using palette::Tool;
using palette::ToolSpec;

namespace
{

const char kPaletteSourceKey[] = "original_bitmap_filename";
constexpr int kPaletteButtonBorder = 2;

// Icon paths are relative to the working folder, which is the program's
// resource folder. A missing picture leaves a blank button of the picture's
// size: the tool still works and shows its tool tip.
wxBitmap loadPaletteIcon(const char* path, const char* sourceName)
{
    if (auto icon = loadIconFile(path))
        return *icon;
    errorLog() << "Drawing tool palette: cannot load \"" << path
               << "\"; the button is shown without its picture.\n";
    return blankIcon(rescale::sizeInName(sourceName).value_or(wxSize(24, 24)));
}

} // namespace

TorviGraph2DPrimitivesPanel::TorviGraph2DPrimitivesPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                         const wxSize& size, long tools, long style,
                                                         const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    buildRows(tools);
    Bind(wxEVT_BUTTON, &TorviGraph2DPrimitivesPanel::OnButtonClicked, this);
    Bind(wxEVT_KEY_DOWN, &TorviGraph2DPrimitivesPanel::OnKeyDown, this);
}

TorviGraph2DPrimitivesPanel::~TorviGraph2DPrimitivesPanel()
{
    Unbind(wxEVT_BUTTON, &TorviGraph2DPrimitivesPanel::OnButtonClicked, this);
    Unbind(wxEVT_KEY_DOWN, &TorviGraph2DPrimitivesPanel::OnKeyDown, this);
    // The buttons outlive this part of the object (the base destroys them):
    // nothing they send on the way may reach these handlers.
    unbindChildren();
}

void TorviGraph2DPrimitivesPanel::buildRows(long tools)
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    for (const RowPlan& plan : palette::rowsForMask(tools))
    {
        switch (plan.row)
        {
        case Row::create:
        case Row::modify:
        case Row::closedPaths:
        case Row::axes:
        case Row::group:
        {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            for (Tool tool : plan.tools)
            {
                const ToolSpec& spec = palette::toolSpec(tool);
                wxBitmapButton* button = createButton(spec.icon, spec.sourceName);
                button->SetToolTip(wxGetTranslation(wxString::FromUTF8(spec.toolTip)));
                if (palette::registersAsKeyedTool(tool))
                    initButton(button, spec.keyboardEntry);
                else
                    m_buttons.push_back(button);
                bindUpdateUI(button, spec.rule);
                memberOf(tool) = button;
                row->Add(button, 0, wxALL, kPaletteButtonBorder);
            }
            mainSizer->Add(row, 0, wxALIGN_CENTER);
            if (plan.row == Row::axes)
                m_pAxesSizer = row;
            else if (plan.row == Row::group)
                m_pGroupSizer = row;
            break;
        }
        case Row::keyboard:
        {
            const ToolSpec& spec = palette::toolSpec(Tool::keyboard);
            m_pKeyboardSizer = new wxBoxSizer(wxHORIZONTAL);
            m_pKeyboard = createButton(spec.icon, spec.sourceName);
            m_pKeyboard->SetToolTip(wxGetTranslation(wxString::FromUTF8(spec.toolTip)));
            m_pKeyboardSizer->Add(m_pKeyboard, 0, wxALL, kPaletteButtonBorder);
            mainSizer->Add(m_pKeyboardSizer, 0, wxALIGN_CENTER);
            break;
        }
        case Row::advancedSwitch:
        {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            m_pTopSeparator = createSeparator();
            row->Add(m_pTopSeparator, 1, wxALIGN_CENTER_VERTICAL);
            m_pAdvancedBasic = createButton(palette::switchIcon(true), palette::switchSourceName(true));
            TIWGLInitBitmapButton(m_pAdvancedBasic);
            row->Add(m_pAdvancedBasic, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 8);
            m_pAdvancedBasic->Bind(wxEVT_BUTTON, &TorviGraph2DPrimitivesPanel::OnAdvancedBasic, this);
            bindUpdateUI(m_pAdvancedBasic, EnablingRule::advancedSwitch);
            mainSizer->Add(row, 0, wxEXPAND);
            break;
        }
        case Row::bottomSeparator:
        {
            m_pBottomSeparatorSizer = new wxBoxSizer(wxHORIZONTAL);
            m_pBottomSeparator = createSeparator();
            m_pBottomSeparatorSizer->Add(m_pBottomSeparator, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM,
                                         5);
            mainSizer->Add(m_pBottomSeparatorSizer, 0, wxEXPAND);
            break;
        }
        }
    }
    SetSizer(mainSizer);
    Layout();
    Fit();
}

wxBitmapButton* TorviGraph2DPrimitivesPanel::createButton(const char* icon, const char* sourceName)
{
    auto* button = new wxBitmapButton(this, wxID_ANY, loadPaletteIcon(icon, sourceName), wxDefaultPosition,
                                      wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "button");
    button->SetClientObject(new ci::wx::ClientData(kPaletteSourceKey, sourceName));
    return button;
}

wxPanel* TorviGraph2DPrimitivesPanel::createSeparator()
{
    return new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 2), wxBORDER_NONE | wxTAB_TRAVERSAL);
}

wxBitmapButton*& TorviGraph2DPrimitivesPanel::memberOf(Tool tool)
{
    switch (tool)
    {
    case Tool::createLine:
        return m_pCreateLine;
    case Tool::createLineStrip:
        return m_pCreateLineStrip;
    case Tool::createRectangle:
        return m_pCreateRectangle;
    case Tool::createArch:
        return m_pCreateArch;
    case Tool::createLayers:
        return m_pCreateLayers;
    case Tool::cutLine:
        return m_pCutLine;
    case Tool::removeLine:
        return m_pRemoveLine;
    case Tool::moveLine:
        return m_pMoveLine;
    case Tool::offsetLines:
        return m_pOffsetLines;
    case Tool::duplicateLines:
        return m_pDuplicateLines;
    case Tool::createClosedPath:
        return m_pCreateClosedPath;
    case Tool::removeClosedPath:
        return m_pRemoveClosedPath;
    case Tool::keyboard:
        return m_pKeyboard;
    case Tool::createHorizontalAxes:
        return m_pCreateHorizontalAxes;
    case Tool::createVerticalAxes:
        return m_pCreateVerticalAxes;
    case Tool::removeAxes:
        return m_pRemoveAxes;
    case Tool::removeAllAxes:
        return m_pRemoveAllAxes;
    case Tool::moveAxes:
        return m_pMoveAxes;
    case Tool::group:
        return m_pGroup;
    case Tool::ungroup:
        return m_pUngroup;
    }
    return m_pKeyboard; // not reached: every tool is listed above
}

wxBitmapButton* TorviGraph2DPrimitivesPanel::toolButton(Tool tool) const
{
    return const_cast<TorviGraph2DPrimitivesPanel*>(this)->memberOf(tool);
}

bool TorviGraph2DPrimitivesPanel::toolOfId(int id, palette::Tool& tool) const
{
    for (const palette::ToolSpec& entry : palette::toolTable())
    {
        const wxBitmapButton* button = toolButton(entry.tool);
        if (button != nullptr && button->GetId() == id)
        {
            tool = entry.tool;
            return true;
        }
    }
    return false;
}

void TorviGraph2DPrimitivesPanel::bindUpdateUI(wxBitmapButton* button, EnablingRule rule)
{
    switch (rule)
    {
    case EnablingRule::modifyNodes:
        button->Bind(wxEVT_UPDATE_UI, &TorviGraph2DPrimitivesPanel::OnModifyNodesUpdateUI, this);
        break;
    case EnablingRule::createAxes:
        button->Bind(wxEVT_UPDATE_UI, &TorviGraph2DPrimitivesPanel::OnCreateAxesUpdateUI, this);
        break;
    case EnablingRule::modifyAxes:
        button->Bind(wxEVT_UPDATE_UI, &TorviGraph2DPrimitivesPanel::OnModifyAxesUpdateUI, this);
        break;
    case EnablingRule::group:
        button->Bind(wxEVT_UPDATE_UI, &TorviGraph2DPrimitivesPanel::OnGroupUpdateUI, this);
        break;
    case EnablingRule::ungroup:
        button->Bind(wxEVT_UPDATE_UI, &TorviGraph2DPrimitivesPanel::OnUngroupUpdateUI, this);
        break;
    case EnablingRule::advancedSwitch:
        button->Bind(wxEVT_UPDATE_UI, &TorviGraph2DPrimitivesPanel::OnAdvancedBasicUpdateUI, this);
        break;
    case EnablingRule::always:
    case EnablingRule::byClicks:
        break;
    }
}

void TorviGraph2DPrimitivesPanel::unbindChildren()
{
    for (wxBitmapButton* button : m_buttons)
    {
        button->Unbind(wxEVT_KEY_DOWN, &TorviGraph2DPrimitivesPanel::OnKeyDown, this);
        button->Unbind(wxEVT_UPDATE_UI, &TorviGraph2DPrimitivesPanel::OnModifyNodesUpdateUI, this);
        button->Unbind(wxEVT_UPDATE_UI, &TorviGraph2DPrimitivesPanel::OnCreateAxesUpdateUI, this);
        button->Unbind(wxEVT_UPDATE_UI, &TorviGraph2DPrimitivesPanel::OnModifyAxesUpdateUI, this);
        button->Unbind(wxEVT_UPDATE_UI, &TorviGraph2DPrimitivesPanel::OnGroupUpdateUI, this);
        button->Unbind(wxEVT_UPDATE_UI, &TorviGraph2DPrimitivesPanel::OnUngroupUpdateUI, this);
    }
    if (m_pAdvancedBasic != nullptr)
    {
        m_pAdvancedBasic->Unbind(wxEVT_BUTTON, &TorviGraph2DPrimitivesPanel::OnAdvancedBasic, this);
        m_pAdvancedBasic->Unbind(wxEVT_UPDATE_UI, &TorviGraph2DPrimitivesPanel::OnAdvancedBasicUpdateUI,
                                 this);
    }
}

void TorviGraph2DPrimitivesPanel::initButton(wxBitmapButton* button, bool keyboard)
{
    m_buttons.push_back(button);
    if (keyboard)
        m_keyboardButtons.insert(button);
    button->SetWindowStyleFlag(button->GetWindowStyleFlag() | wxWANTS_CHARS);
    button->SetBitmapMargins(1, 1);
    button->Bind(wxEVT_KEY_DOWN, &TorviGraph2DPrimitivesPanel::OnKeyDown, this);
}

void TorviGraph2DPrimitivesPanel::setGraphicLayout(boost::shared_ptr<TorviGraphicLayout> layout)
{
    m_graphicLayout = std::move(layout);
    if (!m_graphicLayout)
        return;
    SetBackgroundColour(m_graphicLayout->m_backgroundColor);
    for (wxPanel* separator : {m_pTopSeparator, m_pBottomSeparator})
        if (separator != nullptr)
            separator->SetBackgroundColour(m_graphicLayout->m_gridColor);
    for (wxBitmapButton* button : m_buttons)
        m_graphicLayout->initControl(button, true);
    if (m_pAdvancedBasic != nullptr)
        m_graphicLayout->initControl(m_pAdvancedBasic, true);
    if (m_pKeyboard != nullptr)
        m_graphicLayout->initControl(m_pKeyboard, false);
}

void TorviGraph2DPrimitivesPanel::setCallbacks(boost::function<bool()> canModifyNodes,
                                               boost::function<bool()> canGroup,
                                               boost::function<bool()> canUngroup,
                                               boost::function<bool()> canModifyAxes)
{
    m_canModifyNodes = std::move(canModifyNodes);
    m_canGroup = std::move(canGroup);
    m_canUngroup = std::move(canUngroup);
    m_canModifyAxes = std::move(canModifyAxes);
}

void TorviGraph2DPrimitivesPanel::stopOperations()
{
    if (!m_graphicLayout)
        return;
    Freeze();
    for (wxBitmapButton* button : m_buttons)
        m_graphicLayout->highlightButton(false, button);
    Thaw();
    if (m_pKeyboard != nullptr)
        m_pKeyboard->Disable();
}

bool TorviGraph2DPrimitivesPanel::isAdvanced() const
{
    return m_pAxesSizer != nullptr && GetSizer()->IsShown(m_pAxesSizer);
}

void TorviGraph2DPrimitivesPanel::setAdvanced(bool advanced)
{
    wxSizer* mainSizer = GetSizer();
    const bool hasAxesRow = m_pAxesSizer != nullptr;
    if (palette::switchingChangesNothing(hasAxesRow, hasAxesRow && mainSizer->IsShown(m_pAxesSizer),
                                         advanced))
        return;

    if (m_pAdvancedBasic != nullptr)
    {
        m_pAdvancedBasic->SetBitmap(
            loadPaletteIcon(palette::switchIcon(advanced), palette::switchSourceName(advanced)), wxLEFT);
        m_pAdvancedBasic->SetClientObject(
            new ci::wx::ClientData(kPaletteSourceKey, palette::switchSourceName(advanced)));
        if (m_graphicLayout)
            m_graphicLayout->initControl(m_pAdvancedBasic, true);
    }

    for (wxSizer* row : {static_cast<wxSizer*>(m_pAxesSizer), static_cast<wxSizer*>(m_pGroupSizer),
                         static_cast<wxSizer*>(m_pBottomSeparatorSizer)})
        if (row != nullptr && mainSizer->IsShown(row) != advanced)
            mainSizer->Show(row, advanced);

    if (wxWindow* parent = GetParent())
    {
        parent->Layout();
        parent->Refresh(true);
    }
}

void TorviGraph2DPrimitivesPanel::OnButtonClicked(wxCommandEvent& event)
{
    if (!m_graphicLayout)
    {
        event.Skip();
        return;
    }
    Freeze();
    auto* clicked = dynamic_cast<wxBitmapButton*>(event.GetEventObject());
    if (clicked != nullptr && std::find(m_buttons.begin(), m_buttons.end(), clicked) != m_buttons.end())
    {
        for (wxBitmapButton* button : m_buttons)
            if (button != clicked)
                m_graphicLayout->highlightButton(false, button);
        m_graphicLayout->highlightButton(true, clicked);
        if (m_pKeyboard != nullptr)
        {
            const bool keyboardEntry = m_keyboardButtons.count(clicked) != 0;
            m_pKeyboard->Enable(keyboardEntry);
            // A disabled button cannot hold the focus.
            if (keyboardEntry)
                m_pKeyboard->SetFocus();
        }
    }
    Thaw();
    event.Skip();
}

void TorviGraph2DPrimitivesPanel::OnKeyDown(wxKeyEvent& event)
{
    // On through every parent up to the main window, whose shortcuts act on
    // the canvas. Raised only where the press starts: a press from a tool
    // reaches this handler again on the palette, and raising it there too
    // would overflow the level as the toolkit restores it on the way back.
    if (!event.ShouldPropagate())
        event.ResumePropagation(INT_MAX);
    event.Skip();
}

void TorviGraph2DPrimitivesPanel::OnAdvancedBasic(wxCommandEvent& event)
{
    const bool hasAxesRow = m_pAxesSizer != nullptr;
    setAdvanced(palette::modeAfterSwitchClick(hasAxesRow, hasAxesRow && GetSizer()->IsShown(m_pAxesSizer)));
    event.Skip();
}

void TorviGraph2DPrimitivesPanel::applyEnabling(wxUpdateUIEvent& event, EnablingRule rule,
                                                const boost::function<bool()>& callback)
{
    event.Enable(palette::isEnabled(rule, m_isBusy, callback));
}

void TorviGraph2DPrimitivesPanel::OnAdvancedBasicUpdateUI(wxUpdateUIEvent& event)
{
    applyEnabling(event, EnablingRule::advancedSwitch, {});
}

void TorviGraph2DPrimitivesPanel::OnCreateAxesUpdateUI(wxUpdateUIEvent& event)
{
    applyEnabling(event, EnablingRule::createAxes, {});
}

void TorviGraph2DPrimitivesPanel::OnModifyNodesUpdateUI(wxUpdateUIEvent& event)
{
    applyEnabling(event, EnablingRule::modifyNodes, m_canModifyNodes);
}

void TorviGraph2DPrimitivesPanel::OnModifyAxesUpdateUI(wxUpdateUIEvent& event)
{
    const bool enable = palette::isEnabled(EnablingRule::modifyAxes, m_isBusy, m_canModifyAxes);
    // A highlighted axes tool loses its highlight when the last axis goes.
    auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (button != nullptr && button->IsEnabled() && !enable)
        button->SetBackgroundColour(GetBackgroundColour());
    event.Enable(enable);
}

void TorviGraph2DPrimitivesPanel::OnGroupUpdateUI(wxUpdateUIEvent& event)
{
    applyEnabling(event, EnablingRule::group, m_canGroup);
}

void TorviGraph2DPrimitivesPanel::OnUngroupUpdateUI(wxUpdateUIEvent& event)
{
    applyEnabling(event, EnablingRule::ungroup, m_canUngroup);
}

} // namespace TorviKastelworksWidgets
