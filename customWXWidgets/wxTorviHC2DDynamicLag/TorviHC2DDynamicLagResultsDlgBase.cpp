/*
 * Builds the widget tree of the results window and keeps pointers to the parts a derived class
 * fills in. A notebook takes the upper area with one chart per page, and a holder panel with the
 * parameter panel sits below it. No results or units are set here, so a derived constructor must
 * supply them afterwards. Each inner sizer is fitted before the dialog's own, since the outer fit
 * relies on their minimum sizes.
 */
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsDlgBase.h"

#include "Translation.h"
#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsControl.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/aui/auibook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

TorviHC2DDynamicLagResultsDlgBase::TorviHC2DDynamicLagResultsDlgBase(wxWindow* parent, wxWindowID id,
                                                                     const wxString& title,
                                                                     const wxPoint& pos, const wxSize& size,
                                                                     long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);

    m_resultsNotebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 400), 0);
    m_resultsNotebook->SetMinSize(wxSize(-1, 400));
    // Proportion 1 here and 0 for the panel below: when the dialog grows, the notebook takes all
    // the extra height.
    dialogSizer->Add(m_resultsNotebook, 1, wxEXPAND | wxALL, 5);

    // The position in this list is also the chart's index, so reordering the titles alone would
    // put a wrong label on a chart.
    static const char* const titles[] = {"Z11", "Z12", "Z21", "Z22"};
    for (int i = 0; i < 4; ++i)
    {
        auto* page =
            new wxPanel(m_resultsNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        auto* pageSizer = new wxBoxSizer(wxVERTICAL);
        // The picture is scaled to the window, so wxFULL_REPAINT_ON_RESIZE asks for the whole area
        // to be redrawn, not just the newly exposed strip.
        auto* chart = new TorviHC2DDynamicLagResultsControl(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                            wxBORDER_SIMPLE | wxFULL_REPAINT_ON_RESIZE,
                                                            "Results control", i);
        chart->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
        chart->SetMinSize(wxSize(500, 400));
        pageSizer->Add(chart, 1, wxEXPAND | wxALL, 5);
        page->SetSizer(pageSizer);
        page->Layout();
        pageSizer->Fit(page);
        m_resultsNotebook->AddPage(page, wxString(ci::Translation::getTranslation(titles[i])), false);
        m_resultsPages[static_cast<std::size_t>(i)] = page;
        m_resultsControls[static_cast<std::size_t>(i)] = chart;
    }

    m_paramsPanelHolder = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* holderSizer = new wxBoxSizer(wxVERTICAL);
    m_paramsPanel = new TorviParamsPanel(m_paramsPanelHolder, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxTAB_TRAVERSAL, 15, 0, 0, 1, 5, "TorviParamsPanel",
                                         ParamDescriptorGUIStyle(), ParamDescriptorGUI::ButtonCallback());
    holderSizer->Add(m_paramsPanel, 0, wxEXPAND | wxALL, 5);
    m_paramsPanelHolder->SetSizer(holderSizer);
    m_paramsPanelHolder->Layout();
    holderSizer->Fit(m_paramsPanelHolder);
    dialogSizer->Add(m_paramsPanelHolder, 0, wxEXPAND, 5);

    SetSizer(dialogSizer);
    Layout();
    dialogSizer->Fit(this);
    // A window to read, without buttons: Escape closes it as the close box does.
    closeOnEscape(*this);
}

// The raw pointers need no delete: wxWidgets destroys child windows together with their parent.
TorviHC2DDynamicLagResultsDlgBase::~TorviHC2DDynamicLagResultsDlgBase() = default;

} // namespace TorviKastelworksWidgets
