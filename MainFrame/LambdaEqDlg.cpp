#include "LambdaEqDlg.h"

#include "ParameterDialogStyle.h"

#include "AuiArt.h"
#include "SimulationResultsActionsRules.h"

#include "Translation.h"

#include <wx/dialog.h>

#include <string>

namespace Veltrin
{

namespace
{

std::wstring tr(const wchar_t* english)
{
    return ci::Translation::getTranslation(english);
}

ci::ParameterMap number(const char* bind, const char* tag, const std::wstring& name, const std::wstring& unit,
                        double byDefault, bool readOnly)
{
    ci::ParameterMap descriptor{{"bind", std::string(bind)},
                                {"__tag__", std::string(tag)},
                                {"name", name},
                                {"type", std::string("double")},
                                {"unit", unit},
                                {"format", std::wstring(L"%.4f")},
                                {"default", byDefault}};
    if (readOnly)
        descriptor["read_only"] = true;
    return descriptor;
}

ci::DescriptorList descriptors2D()
{
    const std::wstring transmittance = tr(L"W/m²K");
    const std::wstring resistance = tr(L"m²K/W");
    return {number("u", "u", tr(L"Transmittance (Ueq):"), transmittance, 0, false),
            number("Rsi", "rsi", tr(L"Internal surface resistance (Rsi):"), resistance, 0.13, false),
            number("Rse", "rse", tr(L"External surface resistance (Rse):"), resistance, 0.04, false),
            number("s", "s", tr(L"Thickness:"), L"m", 0, false),
            number("RT", "rT", tr(L"Resistance (RT):"), resistance, 0, true),
            number("Rt", "rt", tr(L"Resistance (Rt):"), resistance, 0, true),
            number("lambda", "lambda", tr(L"Equivalent conductivity (λ):"), L"W/mK", 0, true),
            ci::ParameterMap{{"bind", std::string("auto_update")},
                             {"name", tr(L"Auto update")},
                             {"type", std::string("bool")},
                             {"default", true}}};
}

ci::DescriptorList descriptors3D()
{
    ci::DescriptorList list{number("l3d", "l3d", L"L3D:", tr(L"W/K"), 0, false),
                            number("a", "a", L"Area:", tr(L"m²"), 0, false)};
    const ci::DescriptorList& flat = LambdaEqDlg::getParamDescriptors();
    list.insert(list.end(), flat.begin(), flat.end());
    return list;
}

} // namespace

LambdaEqDlg::LambdaEqDlg(wxWindow* parent, const ci::ParameterMap& parameters,
                         const boost::shared_ptr<ci::UnitsManager>& unitsManager, bool threeD)
    : TorviParamsDlg(parent, threeD ? getParamDescriptors3D() : getParamDescriptors(), parameters,
                     wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN, parameterDialogStyle(), wxEmptyString,
                     unitsManager, AuiArt::getGraphicLayout(), {}),
      m_b3D(threeD)
{
    SetTitle(wxString(ci::Translation::getTranslation("Equivalent conductivity")));
    updateLambdaEq();
    setParamsChangedCallback([this] { updateLambdaEq(); });
}

const ci::DescriptorList& LambdaEqDlg::getParamDescriptors()
{
    static const ci::DescriptorList list = descriptors2D();
    return list;
}

const ci::DescriptorList& LambdaEqDlg::getParamDescriptors3D()
{
    static const ci::DescriptorList list = descriptors3D();
    return list;
}

void LambdaEqDlg::updateLambdaEq(ci::ParameterMap& values, bool threeD)
{
    computeLambdaEq(values, threeD);
}

void LambdaEqDlg::updateLambdaEq()
{
    ci::ParameterMap values = getParameters();
    updateLambdaEq(values, m_b3D);
    CallAfter([this, values] { setParameters(values); });
}

} // namespace Veltrin
