#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatVecDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <boost/make_shared.hpp>

namespace TorviKastelworksWidgets
{

namespace float_vec_detail
{

using Vec2 = ci::math::vec2<float>;
using Vec3 = ci::math::vec3<float>;
using Vec4 = ci::math::vec4<float>;

template <class Vec> constexpr int componentCount();
template <> constexpr int componentCount<Vec2>()
{
    return 2;
}
template <> constexpr int componentCount<Vec3>()
{
    return 3;
}
template <> constexpr int componentCount<Vec4>()
{
    return 4;
}

float* componentOf(Vec2& v, int i)
{
    return i == 0 ? &v.x : &v.y;
}
float* componentOf(Vec3& v, int i)
{
    return i == 0 ? &v.x : i == 1 ? &v.y : &v.z;
}
float* componentOf(Vec4& v, int i)
{
    return i == 0 ? &v.x : i == 1 ? &v.y : i == 2 ? &v.z : &v.w;
}

template <class Vec> std::vector<float> components(Vec v)
{
    std::vector<float> out;
    for (int i = 0; i < componentCount<Vec>(); ++i)
        out.push_back(*componentOf(v, i));
    return out;
}

// The descriptor's "default" when it holds the vector type; zero otherwise.
template <class Vec> Vec vectorDefault(const ci::ParameterMap& descriptor)
{
    const auto found = descriptor.find("default");
    if (found != descriptor.end())
        if (const Vec* stored = boost::any_cast<Vec>(&found->second))
            return *stored;
    return Vec{};
}

template <class Vec> void checkVector(const ci::ParameterMap& descriptor, boost::any& value)
{
    if (boost::any_cast<Vec>(&value) == nullptr)
        value = vectorDefault<Vec>(descriptor);
}

} // namespace float_vec_detail

const std::vector<std::wstring> FloatVecDescriptorGUI::m_subLabels = {L"X", L"Y", L"Z", L"W"};

FloatVecDescriptorGUI::FloatVecDescriptorGUI(const ci::ParameterMap& descriptor,
                                             const ChangedCallback& changedCallback,
                                             const ButtonCallback& buttonCallback,
                                             const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                             int descriptorChoice, int components)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice),
      m_iComponents(components)
{
    makeComponents();
}

FloatVecDescriptorGUI::~FloatVecDescriptorGUI() = default;

template <class Vec>
void FloatVecDescriptorGUI::getLimits(std::vector<float>& minima, std::vector<float>& maxima) const
{
    const auto read = [this](const char* key, std::vector<float>& out)
    {
        const auto found = m_descriptor.find(key);
        if (found != m_descriptor.end())
            if (const Vec* limit = boost::any_cast<Vec>(&found->second))
                out = float_vec_detail::components(*limit);
    };
    read("min", minima);
    read("max", maxima);
}

void FloatVecDescriptorGUI::makeComponents()
{
    std::vector<float> minima;
    std::vector<float> maxima;
    if (m_iComponents == 2)
        getLimits<float_vec_detail::Vec2>(minima, maxima);
    else if (m_iComponents == 3)
        getLimits<float_vec_detail::Vec3>(minima, maxima);
    else if (m_iComponents == 4)
        getLimits<float_vec_detail::Vec4>(minima, maxima);

    for (int i = 0; i < m_iComponents; ++i)
    {
        const auto index = static_cast<size_t>(i);
        ci::ParameterMap component = m_descriptor;
        component["type"] = std::string("float");
        component["bind"] = std::to_string(i);
        component["name"] = index < m_subLabels.size() ? m_subLabels[index] : std::wstring(L"-");
        // Messages name a component with its vector: "First vertex X".
        std::wstring name;
        ci::get_param("name", m_descriptor, name);
        const std::wstring subLabel = index < m_subLabels.size() ? m_subLabels[index] : std::wstring(L"-");
        component["message_name"] = name.empty() ? subLabel : name + L" " + subLabel;
        if (index < minima.size())
            component["min"] = minima[index];
        if (index < maxima.size())
            component["max"] = maxima[index];
        m_components.push_back(boost::make_shared<FloatDescriptorGUI>(
            component, [this](const std::string& bind) { subParamChanged(bind); }, ButtonCallback(),
            m_unitsManager, -1, true));
    }
}

void FloatVecDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    if (m_pLabel != nullptr)
        corner = m_pLabel->GetPosition();
}

void FloatVecDescriptorGUI::enableInputs(bool enable)
{
    for (const auto& component : m_components)
        component->enableInputs(enable);
}

void FloatVecDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer,
                                      const ParamDescriptorGUIStyle& style, int row, int col)
{
    const boost::shared_ptr<TorviGraphicLayout> layout =
        m_pControlsCreator != nullptr ? m_pControlsCreator->getGraphicLayout() : nullptr;
    bool compact = false;
    ci::get_param("compact", m_descriptor, compact);
    wxSize labelSize;
    getSize(m_descriptor, "label_size", labelSize, layout);
    std::wstring name;
    ci::get_param("name", m_descriptor, name);

    m_pLabel =
        new wxStaticText(parent, wxID_ANY, wxString(name), wxDefaultPosition, labelSize, 0, "staticText");
    if (layout)
        m_pLabel->SetForegroundColour(layout->m_labelForegroundColor);
    auto* labelSizer = new wxGridBagSizer(0, 0);
    labelSizer->Add(m_pLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL,
                    style.border);
    sizer->Add(labelSizer, wxGBPosition(row, col), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 0);

    wxBoxSizer* box = compact ? new wxBoxSizer(wxHORIZONTAL) : nullptr;
    int column = col + (m_iDescriptorChoice == 1 ? 2 : 1);
    bool first = true;
    for (const auto& component : m_components)
    {
        auto* cell = new wxGridBagSizer(0, 0);
        component->init(m_pControlsCreator);
        component->createGUI(parent, cell, style, 0, 0);
        if (box != nullptr)
            box->Add(cell, 0, wxALIGN_CENTER_VERTICAL, 0);
        else
        {
            const int flags = first ? wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT : wxALIGN_CENTER_VERTICAL;
            sizer->Add(cell, wxGBPosition(row, column), wxGBSpan(1, 1), flags, 0);
            ++column;
        }
        first = false;
    }
    if (box != nullptr)
    {
        sizer->Add(box, wxGBPosition(row, column), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 0);
        ++column;
    }
    m_iRows = 1;
    m_iCols = column - col;
}

template <class Vec> void FloatVecDescriptorGUI::setHelper(const Vec& value)
{
    if (static_cast<int>(m_components.size()) == float_vec_detail::componentCount<Vec>())
    {
        Vec shown = value;
        for (int i = 0; i < float_vec_detail::componentCount<Vec>(); ++i)
            m_components[static_cast<size_t>(i)]->set(boost::any(*float_vec_detail::componentOf(shown, i)));
    }
    m_value = value;
}

template <class Vec> Vec FloatVecDescriptorGUI::assemble() const
{
    Vec vector = float_vec_detail::vectorDefault<Vec>(m_descriptor);
    if (static_cast<int>(m_components.size()) == float_vec_detail::componentCount<Vec>())
        for (int i = 0; i < float_vec_detail::componentCount<Vec>(); ++i)
            if (const float* held = boost::any_cast<float>(&m_components[static_cast<size_t>(i)]->get()))
                *float_vec_detail::componentOf(vector, i) = *held;
    return vector;
}

void FloatVecDescriptorGUI::subParamChanged(const std::string& /*bind*/)
{
    changed();
}

FloatVec2DescriptorGUI::FloatVec2DescriptorGUI(const ci::ParameterMap& descriptor,
                                               const ChangedCallback& changedCallback,
                                               const ButtonCallback& buttonCallback,
                                               const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                               int descriptorChoice)
    : FloatVecDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice, 2)
{
}

void FloatVec2DescriptorGUI::checkValue(boost::any& value) const
{
    float_vec_detail::checkVector<float_vec_detail::Vec2>(m_descriptor, value);
}

void FloatVec2DescriptorGUI::set(const boost::any& value)
{
    boost::any checked = value;
    checkValue(checked);
    setHelper(boost::any_cast<float_vec_detail::Vec2>(checked));
}

void FloatVec2DescriptorGUI::changed()
{
    m_value = assemble<float_vec_detail::Vec2>();
    ParamDescriptorGUI::changed();
}

FloatVec3DescriptorGUI::FloatVec3DescriptorGUI(const ci::ParameterMap& descriptor,
                                               const ChangedCallback& changedCallback,
                                               const ButtonCallback& buttonCallback,
                                               const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                               int descriptorChoice)
    : FloatVecDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice, 3)
{
}

void FloatVec3DescriptorGUI::checkValue(boost::any& value) const
{
    float_vec_detail::checkVector<float_vec_detail::Vec3>(m_descriptor, value);
}

void FloatVec3DescriptorGUI::set(const boost::any& value)
{
    boost::any checked = value;
    checkValue(checked);
    setHelper(boost::any_cast<float_vec_detail::Vec3>(checked));
}

void FloatVec3DescriptorGUI::changed()
{
    m_value = assemble<float_vec_detail::Vec3>();
    ParamDescriptorGUI::changed();
}

} // namespace TorviKastelworksWidgets
