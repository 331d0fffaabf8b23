#pragma once

#include "wxTorviParamsPanel/TorviParamsWindow.h"

#include "wx_utility/gui/WindowPlacement.h"

#include <wx/string.h>

#include <functional>

class wxCommandEvent;

namespace TorviKastelworksWidgets
{

// What the plain and the scrolled parameter dialog share: each operation of
// a parameter window handed to the dialog's panel, over the dialog's layout
// base. The two differ on purpose in where the panel sits: the plain dialog
// puts it in its main sizer at its natural size, the scrolled one in a
// scrolled area, which also scrolls to a parameter it is asked to show;
// each has its own construction, refit and OK. Made for those two bases
// only (in ParamsDialog.cpp).
template <class FormBase> class ParamsDialog : public TorviParamsWindow, public FormBase
{
public:
    using FormBase::FormBase;

    const std::vector<ci::ParameterMap>& getDescriptors() const override;
    void setParamsChangedCallback(const boost::function0<void>& callback) override;
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager) override;
    void setParameters(const ci::ParameterMap& parameters) override;
    const ci::ParameterMap& getParameters() const override;
    bool showParameter(const std::vector<std::string>& path) override;
    wxWindow* getParameterMainWidget(const std::vector<std::string>& path) const override;
    void setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout) override;
    void closeChildWindows() override;
    void place(const wxRect& rect) override { m_placement.place(rect); }

    // What OK asks of the values as a whole once every field took its text:
    // the message that refuses them, or an empty text to accept them.
    using AcceptCheck = std::function<wxString(const ci::ParameterMap&)>;
    void setAcceptCheck(AcceptCheck check) { m_acceptCheck = std::move(check); }

protected:
    // What OK does in both dialogs: a strict field whose text is no number (or
    // no length) keeps the dialog open, with an error box, the focus back on
    // the field and its text selected; otherwise every control reports its
    // value into the panel's map, and unless the accept check refuses the
    // values (the dialog then stays open with its values and an error box)
    // the event goes on to end the dialog.
    void acceptParameters(wxCommandEvent& event);
    // How both dialogs end their construction, with the panel in place: OK and Cancel hidden where
    // none of the descriptors can be edited, the buttons themed, the dialog laid out and fitted.
    void finishConstruction(const std::vector<ci::ParameterMap>& descriptors,
                            const boost::shared_ptr<TorviGraphicLayout>& layout);

private:
    ci::wx::PlacementHold m_placement{*this};
    AcceptCheck m_acceptCheck;
};

} // namespace TorviKastelworksWidgets
