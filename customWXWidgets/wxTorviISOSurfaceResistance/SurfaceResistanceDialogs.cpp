// The windows of the surface resistance calculators: parameter dialogs over
// the static lists, titled after what they compute.

#include "wxTorviISOSurfaceResistance/TorviISO13788ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceExDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceInDlg.h"

#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include <wx/intl.h>

namespace TorviKastelworksWidgets
{

namespace surface_resistance_dialogs_detail
{

constexpr long dialogStyle = wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN;

ParamDescriptorGUIStyle controlStyle(bool resetMapOnTypeChoice)
{
    return ParamDescriptorGUIStyle{0, 0, 0, 5, 5, true, true, true, resetMapOnTypeChoice};
}

} // namespace surface_resistance_dialogs_detail

using surface_resistance_dialogs_detail::controlStyle;
using surface_resistance_dialogs_detail::dialogStyle;

TorviISO6946ResistanceExDlg::TorviISO6946ResistanceExDlg(wxWindow* parent, const ci::ParameterMap& parameters,
                                                         const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                                         const boost::shared_ptr<TorviGraphicLayout>& layout)
    : TorviParamsDlg(parent, getParamDescriptors(), parameters, dialogStyle, controlStyle(true), wxEmptyString,
                     unitsManager, layout, {})
{
    SetTitle(wxGetTranslation("External surface resistance"));
}

TorviISO6946ResistanceExDlg::~TorviISO6946ResistanceExDlg() = default;

double TorviISO6946ResistanceExDlg::getResistance() const
{
    return getResistance(getParameters());
}

TorviISO6946ResistanceInDlg::TorviISO6946ResistanceInDlg(wxWindow* parent, const ci::ParameterMap& parameters,
                                                         const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                                         const boost::shared_ptr<TorviGraphicLayout>& layout)
    : TorviParamsDlg(parent, getParamDescriptors(false), parameters, dialogStyle, controlStyle(true), wxEmptyString,
                     unitsManager, layout, {})
{
    SetTitle(wxGetTranslation("Internal surface resistance"));
}

TorviISO6946ResistanceInDlg::~TorviISO6946ResistanceInDlg() = default;

double TorviISO6946ResistanceInDlg::getResistance() const
{
    return getResistance(getParameters());
}

TorviISO6946ResistanceDlg::TorviISO6946ResistanceDlg(wxWindow* parent, const ci::ParameterMap& parameters,
                                                     const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                                     const boost::shared_ptr<TorviGraphicLayout>& layout,
                                                     bool internalWithoutFlowDirection, bool withInternalISO15099,
                                                     bool /*unused*/)
    : TorviParamsDlg(parent, getParamDescriptors(internalWithoutFlowDirection, withInternalISO15099, false),
                     parameters, dialogStyle, controlStyle(false), wxEmptyString, unitsManager, layout, {})
{
    SetTitle(wxGetTranslation("Surface resistance"));
}

TorviISO6946ResistanceDlg::~TorviISO6946ResistanceDlg() = default;

double TorviISO6946ResistanceDlg::getResistance() const
{
    return getResistance(getParameters());
}

TorviISO13788ResistanceDlg::TorviISO13788ResistanceDlg(wxWindow* parent, const ci::ParameterMap& parameters,
                                                       const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                                       const boost::shared_ptr<TorviGraphicLayout>& layout)
    : TorviParamsDlg(parent, getParamDescriptors(), parameters, dialogStyle, controlStyle(true), wxEmptyString,
                     unitsManager, layout, {})
{
    SetTitle(wxGetTranslation("Surface resistance"));
}

TorviISO13788ResistanceDlg::~TorviISO13788ResistanceDlg() = default;

double TorviISO13788ResistanceDlg::getResistance() const
{
    return getResistance(getParameters());
}

} // namespace TorviKastelworksWidgets
