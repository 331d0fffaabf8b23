#include "TransformationDlg.h"

#include "AuiArt.h"
#include "Graph2DTransformer.h"
#include "ParameterDialogStyle.h"
#include "Translation.h"

#include "math/vec2.h"
#include "parameter/Parameters.h"

#include <wx/msgdlg.h>

#include <cmath>

namespace Veltrin
{

namespace
{
// What Graph2DTransformer refuses as a scale factor.
constexpr float kSmallestScale = 1e-9f;
} // namespace

TransformationDlg::TransformationDlg(wxWindow* parent, const boost::shared_ptr<ci::UnitsManager>& unitsManager)
    : TorviParamsDlg(parent, getGraph2DTransformerParamDescriptors(), ci::ParameterMap(),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxCLIP_CHILDREN,
                     parameterDialogStyle(), wxEmptyString, unitsManager, AuiArt::getGraphicLayout(), {})
{
    SetTitle(wxString(ci::Translation::getTranslation("Transformation")));
}

std::optional<wxString> TransformationDlg::refusal(const ci::ParameterMap& parameters)
{
    const ci::ParameterMap* transformation = ci::pparam("transformation", parameters);
    if (transformation == nullptr)
        return std::nullopt;
    std::string name;
    ci::math::vec2<float> scale(1.0f, 1.0f);
    if (!ci::get_param("__descriptor_name__", *transformation, name) || name != "__scale__" ||
        !ci::get_param("scale", *transformation, scale))
        return std::nullopt;
    if (std::fabs(scale.x) >= kSmallestScale && std::fabs(scale.y) >= kSmallestScale)
        return std::nullopt;
    return wxString::Format(wxString(ci::Translation::getTranslation(
                                "The scale factor (%g, %g) is too small: each factor must be at least 1e-9 in "
                                "size. Enter another factor.")),
                            static_cast<double>(scale.x), static_cast<double>(scale.y));
}

void TransformationDlg::OnOK(wxCommandEvent& event)
{
    TorviParamsDlg::OnOK(event);
    if (const std::optional<wxString> why = refusal(getParameters()))
    {
        event.Skip(false);
        wxMessageBox(*why, wxString(ci::Translation::getTranslation("Error")), wxOK | wxICON_ERROR, this);
    }
}

} // namespace Veltrin
