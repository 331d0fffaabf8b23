#include "NB3DPanelBase.h"

#include "FormConnection.h"
#include "FormResources.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"

#include <wx/bmpbuttn.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <initializer_list>
#include <utility>

namespace Veltrin
{

namespace
{

// The section and transformation panels start empty; the tab fills them.
TorviKastelworksWidgets::TorviParamsPanel* new3DSectionParamsPanel(wxWindow* parent)
{
    return new TorviKastelworksWidgets::TorviParamsPanel(
        parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 10, 0, 0, 2, 0,
        "TorviParamsPanel", TorviKastelworksWidgets::ParamDescriptorGUIStyle(), {});
}

} // namespace

NB3DPanelBase::NB3DPanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    auto* tabSizer = new wxBoxSizer(wxVERTICAL);
    buildHeader(*tabSizer);

    auto* bodySizer = new wxBoxSizer(wxHORIZONTAL);
    buildScrolledArea(*bodySizer);
    m_scrollBar = new TorviKastelworksWidgets::TorviScrollBar(
        this, TorviKastelworksWidgets::TorviScrollBar::Vertical, m_scrolledWindow, true, wxID_ANY,
        wxDefaultPosition, wxSize(8, -1), 0);
    bodySizer->Add(m_scrollBar, 0, wxEXPAND | wxLEFT | wxRIGHT, 1);
    tabSizer->Add(bodySizer, 1, wxEXPAND, 5);

    SetSizer(tabSizer);
    Layout();
    tabSizer->Fit(this);

    connectHandlers(true);
}

NB3DPanelBase::~NB3DPanelBase()
{
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the 3D structure tab form left handlers connected");
    wxUnusedVar(removed);
}

void NB3DPanelBase::buildHeader(wxBoxSizer& tabSizer)
{
    m_headerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_headerPanel->SetBackgroundColour(wxColour(80, 80, 80));
    auto* headerSizer = new wxBoxSizer(wxHORIZONTAL);
    m_titleStaticText = new wxStaticText(m_headerPanel, wxID_ANY, translated("3D Structure"),
                                         wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    m_titleStaticText->Wrap(-1);
    m_titleStaticText->SetForegroundColour(wxColour(255, 255, 255));
    headerSizer->Add(m_titleStaticText, 1, wxALIGN_CENTER, 5);
    m_featureAdvancedButton = addButton(m_headerPanel, *headerSizer, "Icons/VeltrinFeatureAdvanced.png",
                                        wxBU_AUTODRAW | wxBORDER_NONE, 0, wxEXPAND, 5);
    m_featureAdvancedButton->SetToolTip(translated("Toggle advanced features"));
    m_headerPanel->SetSizer(headerSizer);
    m_headerPanel->Layout();
    headerSizer->Fit(m_headerPanel);
    tabSizer.Add(m_headerPanel, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
}

wxBitmapButton* NB3DPanelBase::addButton(wxWindow* parent, wxSizer& sizer, const char* bitmap, long style,
                                         int proportion, int flags, int border)
{
    auto* button = new wxBitmapButton(parent, wxID_ANY, formBitmap(bitmap, wxSize(24, 24)), wxDefaultPosition,
                                      wxDefaultSize, style);
    sizer.Add(button, proportion, flags, border);
    return button;
}

void NB3DPanelBase::buildScrolledArea(wxBoxSizer& bodySizer)
{
    m_scrolledWindow =
        new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxCLIP_CHILDREN);
    m_scrolledWindow->SetScrollRate(5, 5);
    wxScrolledWindow* const area = m_scrolledWindow;
    auto* areaSizer = new wxBoxSizer(wxVERTICAL);

    auto* sectionsSizer = new wxBoxSizer(wxHORIZONTAL);
    m_3DStructureSectionsListBox = new wxListBox(area, wxID_ANY, wxDefaultPosition, wxSize(-1, 200), 0,
                                                 nullptr, wxLB_EXTENDED | wxBORDER_STATIC);
    sectionsSizer->Add(m_3DStructureSectionsListBox, 1, wxEXPAND | wxBOTTOM | wxRIGHT | wxLEFT, 5);
    auto* sectionButtons = new wxBoxSizer(wxVERTICAL);
    const long buttonStyle = wxBU_AUTODRAW | wxBORDER_NONE;
    for (auto [member, bitmap] : {std::pair{&m_deselectAllButton, "Icons/VeltrinDeselect3DSections.png"},
                                  std::pair{&m_addSectionButton, "Icons/boundaryPlus.png"},
                                  std::pair{&m_removeSectionButton, "Icons/boundaryMinus.png"},
                                  std::pair{&m_moveUpSectionButton, "Icons/boundaryUp.png"},
                                  std::pair{&m_moveDownSectionButton, "Icons/boundaryDown.png"}})
    {
        *member = addButton(area, *sectionButtons, bitmap, buttonStyle, 1, 0, 5);
    }
    sectionsSizer->Add(sectionButtons, 0, wxEXPAND, 5);
    areaSizer->Add(sectionsSizer, 0, wxEXPAND, 5);

    m_3DStructureSectionChoice = new TorviKastelworksWidgets::TorviComboBox(
        area, true, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    areaSizer->Add(m_3DStructureSectionChoice, 0, wxEXPAND | wxLEFT, 5);

    m_3DSectionParamsPanel = new3DSectionParamsPanel(area);
    areaSizer->Add(m_3DSectionParamsPanel, 0, wxALIGN_CENTER | wxALL, 5);

    m_transformationSizer = new wxGridBagSizer(0, 0);
    m_transformationSizer->SetFlexibleDirection(wxBOTH);
    m_transformationSizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    m_startTransStaticText = new wxStaticText(area, wxID_ANY, translated("Start transformation:"),
                                              wxDefaultPosition, wxDefaultSize, 0);
    m_startTransStaticText->Wrap(-1);
    m_transformationSizer->Add(m_startTransStaticText, wxGBPosition(0, 0), wxGBSpan(1, 1),
                               wxTOP | wxRIGHT | wxLEFT, 5);
    m_endTransStaticText = new wxStaticText(area, wxID_ANY, translated("End transformation:"),
                                            wxDefaultPosition, wxDefaultSize, 0);
    m_endTransStaticText->Wrap(-1);
    m_transformationSizer->Add(m_endTransStaticText, wxGBPosition(0, 1), wxGBSpan(1, 1),
                               wxTOP | wxRIGHT | wxLEFT, 5);
    m_3DSectionStartTransParamsPanel = new3DSectionParamsPanel(area);
    m_transformationSizer->Add(m_3DSectionStartTransParamsPanel, wxGBPosition(1, 0), wxGBSpan(1, 1), wxALL,
                               5);
    m_3DSectionEndTransParamsPanel = new3DSectionParamsPanel(area);
    m_transformationSizer->Add(m_3DSectionEndTransParamsPanel, wxGBPosition(1, 1), wxGBSpan(1, 1), wxALL, 5);
    areaSizer->Add(m_transformationSizer, 0, wxALIGN_CENTER, 5);

    m_separatorPanel = new wxPanel(area, wxID_ANY, wxDefaultPosition, wxSize(-1, 2), wxTAB_TRAVERSAL);
    areaSizer->Add(m_separatorPanel, 0, wxEXPAND, 5);

    // A caption, then a centred row of three buttons.
    auto addButtonRow =
        [this, area, areaSizer](const char* caption, wxStaticText*& label,
                                std::initializer_list<std::pair<wxBitmapButton**, const char*>> buttons)
    {
        label = new wxStaticText(area, wxID_ANY, translated(caption), wxDefaultPosition, wxDefaultSize, 0);
        label->Wrap(-1);
        areaSizer->Add(label, 0, wxALIGN_CENTER | wxALL, 5);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (auto [member, bitmap] : buttons)
            *member = addButton(area, *row, bitmap, wxBORDER_NONE, 0, wxALL, 2);
        areaSizer->Add(row, 0, wxALIGN_CENTER, 5);
    };
    addButtonRow("Render style:", m_renderStyleStaticText,
                 {{&m_renderStyleFillButton, "Icons/VeltrinRenderStyleFill.png"},
                  {&m_renderStyleWireButton, "Icons/VeltrinRenderStyleWire.png"},
                  {&m_renderStyleXRayButton, "Icons/VeltrinRenderStyleXRay.png"}});
    addButtonRow("Move:", m_moveStaticText,
                 {{&m_moveButton, "Icons/VeltrinMove3DSection.png"},
                  {&m_moveXButton, "Icons/VeltrinMove3DSectionX.png"},
                  {&m_moveYButton, "Icons/VeltrinMove3DSectionY.png"}});

    area->SetSizer(areaSizer);
    area->Layout();
    areaSizer->Fit(area);
    bodySizer.Add(area, 1, wxEXPAND, 5);
}

int NB3DPanelBase::connectHandlers(bool connect)
{
    int count = 0;
    auto add = [&count](bool done) { count += done ? 1 : 0; };
    using Self = NB3DPanelBase;

    add(connectOne(connect, *m_featureAdvancedButton, wxEVT_BUTTON, &Self::OnFeatureAdvancedButton, this));
    add(connectOne(connect, *m_3DStructureSectionsListBox, wxEVT_LISTBOX, &Self::On3DStructureSectionsListBox,
                   this));
    add(connectOne(connect, *m_deselectAllButton, wxEVT_BUTTON, &Self::OnDeselectAll3DStructure, this));
    add(connectOne(connect, *m_addSectionButton, wxEVT_BUTTON, &Self::OnAdd3DStructureSection, this));
    add(connectOne(connect, *m_removeSectionButton, wxEVT_BUTTON, &Self::OnRemove3DStructureSection, this));
    add(connectOne(connect, *m_removeSectionButton, wxEVT_UPDATE_UI,
                   &Self::OnRemove3DStructureSectionUpdateUI, this));
    add(connectOne(connect, *m_moveUpSectionButton, wxEVT_BUTTON, &Self::OnMoveUp3DStructureSection, this));
    add(connectOne(connect, *m_moveUpSectionButton, wxEVT_UPDATE_UI,
                   &Self::OnMoveUp3DStructureSectionUpdateUI, this));
    add(connectOne(connect, *m_moveDownSectionButton, wxEVT_BUTTON, &Self::OnMoveDown3DStructureSection,
                   this));
    add(connectOne(connect, *m_moveDownSectionButton, wxEVT_UPDATE_UI,
                   &Self::OnMoveDown3DStructureSectionUpdateUI, this));
    add(connectOne(connect, *m_3DSectionStartTransParamsPanel, wxEVT_UPDATE_UI,
                   &Self::On3DSectionStartTransParamsPanelUpdateUI, this));
    add(connectOne(connect, *m_3DSectionEndTransParamsPanel, wxEVT_UPDATE_UI,
                   &Self::On3DSectionEndTransParamsPanelUpdateUI, this));
    add(connectOne(connect, *m_renderStyleFillButton, wxEVT_BUTTON, &Self::OnRenderStyleFill, this));
    add(connectOne(connect, *m_renderStyleWireButton, wxEVT_BUTTON, &Self::OnRenderStyleWire, this));
    add(connectOne(connect, *m_renderStyleXRayButton, wxEVT_BUTTON, &Self::OnRenderStyleXRay, this));
    add(connectOne(connect, *m_moveButton, wxEVT_BUTTON, &Self::OnMove, this));
    add(connectOne(connect, *m_moveXButton, wxEVT_BUTTON, &Self::OnMoveX, this));
    add(connectOne(connect, *m_moveYButton, wxEVT_BUTTON, &Self::OnMoveY, this));
    return count;
}

} // namespace Veltrin
