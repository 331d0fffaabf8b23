/*
 * Sets up the results dialog around the chart control and keeps the two in step. The constructor
 * hands the record to the control, shows the options that apply to its kind, fills the choices
 * from the control's state and then binds the handlers. The handlers write their setting into the
 * control's public fields and call Refresh, so that the next paint reads it; the slider handler
 * also updates the time text. The control keeps a plain pointer to the record, which must
 * therefore stay alive while the dialog uses it.
 */
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlg.h"

#include "Translation.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviSectionLinesDlg2/SectionLinesResultsDlgRules.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"
#include "wxTorviSlider/TorviSlider.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <array>
#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

using namespace ci::heat_conduction_2d;

namespace section_lines_dlg_detail
{

// Built on first use, as wxWidgets assigns event type values at run time. Binding and unbinding
// both walk this one list, so they cover the same events.
const std::array<wxEventType, 9>& sliderEventTypes()
{
    static const std::array<wxEventType, 9> types{
        wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    return types;
}

SectionElementResultsInputGlaserSimulation* simulationRecord(SectionElementResultsInput* record)
{
    SectionElementResultsInputGlaserSimulation* simulation = nullptr;
    if (record && record->query_interface(iid_seri_glaser_simulation, &simulation))
        return simulation;
    return nullptr;
}

} // namespace section_lines_dlg_detail

TorviSectionLinesResultsDlg::TorviSectionLinesResultsDlg(
    wxWindow* parent, SectionElementResultsInput* record,
    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    const boost::shared_ptr<TorviGraphicLayout>& graphicLayout, const std::wstring& elementName)
    : TorviSectionLinesResultsDlgBase(parent, wxID_ANY, wxString(ci::Translation::getTranslation("Results")),
                                      wxDefaultPosition, wxSize(800, 566),
                                      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
{
    using namespace section_lines_dlg_detail;
    // Has to precede the choices below: it takes the width and label types from a Glaser record,
    // and the SetSelection calls read them back.
    m_resultsControl->setInput(record);
    m_resultsControl->m_unitsManager = unitsManager;
    m_resultsControl->m_elementName = elementName;

    const SectionLinesDialogControls controls = sectionLinesDialogControls(record);
    m_optionsSizer->Show(m_monthLabel, controls.month);
    m_optionsSizer->Show(m_monthChoice, controls.month);
    m_optionsSizer->Show(m_labelTypeLabel, controls.labelType);
    m_optionsSizer->Show(m_labelTypeChoice, controls.labelType);
    m_optionsSizer->Show(m_widthTypeLabel, controls.widthType);
    m_optionsSizer->Show(m_widthTypeChoice, controls.widthType);
    m_panelSizer->Show(m_timeSizer, controls.timeSlider);
    if (controls.timeSlider)
    {
        // Not null here, since timeSlider is set only for a simulation record.
        const SectionElementResultsInputGlaserSimulation* simulation = simulationRecord(record);
        // Span 0 lets each end choose its own unit; the moving time uses the whole span instead
        // and so keeps one unit along the slider.
        m_startTimeLabel->SetLabel(wxString(sectionLinesTimeText(simulation->start_time, 0.0)));
        m_endTimeLabel->SetLabel(wxString(sectionLinesTimeText(simulation->end_time, 0.0)));
    }

    if (graphicLayout)
    {
        graphicLayout->initControl(static_cast<wxWindow*>(this));
        graphicLayout->initWindowChildren(this);
        graphicLayout->initWindowChildren(m_optionsPanel);
    }

    std::vector<std::wstring> months;
    BoundarySolver::getMonthsName(months);
    for (const std::wstring& month : months)
        m_monthChoice->Append(wxString(month));
    // Matches the control's initial m_month of 0.
    m_monthChoice->SetSelection(0);
    // The enum value serves as the item index, here and in the handlers' casts back, so the items
    // must stand in enum order.
    m_widthTypeChoice->SetSelection(static_cast<int>(m_resultsControl->m_widthType));
    m_labelTypeChoice->SetSelection(static_cast<int>(m_resultsControl->m_labelType));

    // Bound after the selections are made, so that filling the choices cannot reach the handlers.
    m_monthChoice->Bind(wxEVT_COMBOBOX, &TorviSectionLinesResultsDlg::OnMonthChoice, this);
    m_widthTypeChoice->Bind(wxEVT_COMBOBOX, &TorviSectionLinesResultsDlg::OnWidthTypeChoice, this);
    m_labelTypeChoice->Bind(wxEVT_COMBOBOX, &TorviSectionLinesResultsDlg::OnLabelTypeChoice, this);
    bindSliderEvents(true);

    m_optionsPanel->Layout();
    Layout();
}

// The child windows still exist here, as wxWidgets destroys them in the base class destructor.
// Each Unbind repeats the arguments of its Bind, by which the entry is found.
TorviSectionLinesResultsDlg::~TorviSectionLinesResultsDlg()
{
    m_monthChoice->Unbind(wxEVT_COMBOBOX, &TorviSectionLinesResultsDlg::OnMonthChoice, this);
    m_widthTypeChoice->Unbind(wxEVT_COMBOBOX, &TorviSectionLinesResultsDlg::OnWidthTypeChoice, this);
    m_labelTypeChoice->Unbind(wxEVT_COMBOBOX, &TorviSectionLinesResultsDlg::OnLabelTypeChoice, this);
    bindSliderEvents(false);
}

void TorviSectionLinesResultsDlg::bindSliderEvents(bool bind)
{
    for (wxEventType type : section_lines_dlg_detail::sliderEventTypes())
    {
        // Bind takes its event class from a typed tag, while the list holds plain wxEventType
        // values.
        const wxEventTypeTag<wxScrollEvent> tag(type);
        if (bind)
            m_timeSlider->Bind(tag, &TorviSectionLinesResultsDlg::OnTimeSliderScroll, this);
        else
            m_timeSlider->Unbind(tag, &TorviSectionLinesResultsDlg::OnTimeSliderScroll, this);
    }
}

void TorviSectionLinesResultsDlg::OnMonthChoice(wxCommandEvent& event)
{
    event.Skip();
    const int selection = m_monthChoice->GetSelection();
    // A negative selection means that no item is chosen; the chart then keeps its month.
    if (selection < 0)
        return;
    m_resultsControl->m_month = selection;
    m_resultsControl->Refresh();
}

void TorviSectionLinesResultsDlg::OnWidthTypeChoice(wxCommandEvent& event)
{
    event.Skip();
    const int selection = m_widthTypeChoice->GetSelection();
    if (selection < 0)
        return;
    m_resultsControl->m_widthType = static_cast<GlaserWidthType>(selection);
    m_resultsControl->Refresh();
}

void TorviSectionLinesResultsDlg::OnLabelTypeChoice(wxCommandEvent& event)
{
    event.Skip();
    const int selection = m_labelTypeChoice->GetSelection();
    if (selection < 0)
        return;
    m_resultsControl->m_labelType = static_cast<GlaserLabelType>(selection);
    m_resultsControl->Refresh();
}

void TorviSectionLinesResultsDlg::OnTimeSliderScroll(wxScrollEvent& event)
{
    event.Skip();
    const SectionElementResultsInputGlaserSimulation* simulation =
        section_lines_dlg_detail::simulationRecord(m_resultsControl->m_input);
    if (!simulation)
        return;
    const double fraction =
        sliderFraction(m_timeSlider->getValue(), m_timeSlider->getMin(), m_timeSlider->getMax());
    // m_month carries the step index for a simulation. On a slider from 0 to 100 with 11 steps,
    // position 30 gives 0.3, hence 3.3 and step 3; with times from 0 to 1000 the time is 300.
    m_resultsControl->m_month = sliderStep(fraction, simulation->temperatures.size());
    m_resultsControl->Refresh();
    const double span = simulation->end_time - simulation->start_time;
    m_timeLabel->SetLabel(wxString(
        sectionLinesTimeText(sliderTime(fraction, simulation->start_time, simulation->end_time), span)));
    // The new text can be wider or narrower than the last one.
    m_optionsPanel->Layout();
}

} // namespace TorviKastelworksWidgets
