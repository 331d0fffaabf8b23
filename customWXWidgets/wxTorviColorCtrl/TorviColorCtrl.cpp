/*
 * Wraps one colour panel in a dialog that ends its modal loop or hides itself once it loses
 * activation. The colour lives in the panel, and the dialog's setters and getter pass straight to
 * it. Show hands the shared history to the panel on the way in and records the panel's colour on
 * the way out, so a colour left in one picker is offered by the next one shown.
 */
#include "TorviColorCtrl.h"

#include "TorviColorPanel.h"

#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviGraphicLayout/DialogReturn.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/timer.h>

namespace TorviKastelworksWidgets
{

std::list<color::Rgb> TorviColorCtrl::m_history;

namespace
{

const std::list<color::Rgb>& commonColors()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const std::list<color::Rgb> colors = {{1, 1, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                                 {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
    return colors;
}

} // namespace

TorviColorCtrl::TorviColorCtrl(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
                               bool liveUpdate)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxBORDER_SIMPLE | wxCLIP_CHILDREN | wxWANTS_CHARS,
               "dialog")
{
    m_pColorPanel = new TorviColorPanel(this, layout, commonColors(), m_history, liveUpdate);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_pColorPanel, 0, wxEXPAND, 0);
    SetSizer(sizer);
    Layout();
    sizer->Fit(this);

    Bind(wxEVT_ACTIVATE, &TorviColorCtrl::OnActivate, this);
    m_pTimer = new wxTimer(this, wxID_ANY);
    m_pTimer->Start(500);
    Bind(wxEVT_TIMER, &TorviColorCtrl::OnTimer, this);
    // Its OK is no stock button: Escape closes the picker as the close box does.
    closeOnEscape(*this);
    // A picker with an OK (one that does not report every change) takes the colour on Return.
    if (wxButton* ok = m_pColorPanel->getOkButton())
        pressDefaultOnReturn(*this, *ok);
}

TorviColorCtrl::~TorviColorCtrl()
{
    // The timer is no child window, so the toolkit does not delete it with the dialog; deleting it
    // also stops it.
    delete m_pTimer;
}

void TorviColorCtrl::setRGB(const color::Rgb& rgb)
{
    m_pColorPanel->setRGB(rgb);
}

color::Rgb TorviColorCtrl::getRGB() const
{
    return m_pColorPanel->getRGB();
}

void TorviColorCtrl::setGraphicLayout(const wxColour& textForeground, const wxColour& labelForeground,
                                      const wxColour& textFrame, const wxColour& sliderTrack,
                                      const wxColour& sliderThumb)
{
    m_pColorPanel->setGraphicLayout(textForeground, labelForeground, textFrame, sliderTrack, sliderThumb);
}

bool TorviColorCtrl::SetBackgroundColour(const wxColour& colour)
{
    if (m_pColorPanel != nullptr)
        m_pColorPanel->SetBackgroundColour(colour);
    return wxDialog::SetBackgroundColour(colour);
}

bool TorviColorCtrl::Show(bool show)
{
    // IsShown is asked before the base class changes the state, so hiding a picker that is already
    // hidden records nothing.
    if (show)
        m_pColorPanel->setHistory(m_history);
    else if (IsShown())
        color::recordHistory(m_history, m_pColorPanel->getRGB());
    return wxDialog::Show(show);
}

wxWindow* TorviColorCtrl::getTopLevelParent(wxWindow* window)
{
    if (window == nullptr || window->IsTopLevel())
        return window;
    wxWindow* topmost = window;
    // The window itself was ruled out above, so the search starts at its parent. topmost trails
    // the loop and holds the last window that was not null when the chain ends.
    for (wxWindow* ancestor = window->GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        if (ancestor->IsTopLevel())
            return ancestor;
        topmost = ancestor;
    }
    return topmost;
}

void TorviColorCtrl::OnActivate(wxActivateEvent& event)
{
    // EndModal is valid only inside a modal loop, hence the order of the tests. A deactivation
    // that arrives when the picker is already hidden does nothing here.
    if (!event.GetActive())
    {
        // A picker shown without a modal loop is hidden the same way.
        if (IsModal())
            EndModal(wxID_OK);
        else if (IsShown())
            Show(false);
    }
    event.Skip();
}

void TorviColorCtrl::OnTimer(wxTimerEvent& event)
{
    event.Skip();
}

} // namespace TorviKastelworksWidgets
