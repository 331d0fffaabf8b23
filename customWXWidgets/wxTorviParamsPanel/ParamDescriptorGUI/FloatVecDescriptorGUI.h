#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include <string>
#include <vector>

class wxStaticText;

namespace TorviKastelworksWidgets
{

class FloatDescriptorGUI;

// A small float vector (a point, a direction, an offset, a print size) edited
// component by component: a label, then one number field per component,
// labelled "X", "Y", "Z". Each component is a float control made from a copy
// of the vector's descriptor, so "unit", "format", "read_only" and the other
// keys reach every field; a "min" or "max" of the vector's own type limits
// each component by its own entry, any other "min" or "max" limits all alike.
// "compact" puts the fields together in one cell after the label.
class FloatVecDescriptorGUI : public ParamDescriptorGUI
{
public:
    FloatVecDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                          const ButtonCallback& buttonCallback,
                          const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice,
                          int components);
    ~FloatVecDescriptorGUI() override;

    void getTopLeftCorner(wxPoint& corner) const override;
    void enableInputs(bool enable) override;
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;

    const std::vector<boost::shared_ptr<FloatDescriptorGUI>>& getComponents() const { return m_components; }
    wxStaticText* getLabel() const { return m_pLabel; }

    // The component labels, in order.
    static const std::vector<std::wstring> m_subLabels;

protected:
    // Shows `value`, a vector of N floats already checked, in the components.
    template <class Vec> void setHelper(const Vec& value);
    // The vector of the components' values, from the "default" for those
    // without one.
    template <class Vec> Vec assemble() const;
    // The components of "min" and "max" when they hold the vector type.
    template <class Vec> void getLimits(std::vector<float>& minima, std::vector<float>& maxima) const;

    void subParamChanged(const std::string& bind);

    std::vector<boost::shared_ptr<FloatDescriptorGUI>> m_components;
    int m_iComponents;
    wxStaticText* m_pLabel = nullptr;

private:
    void makeComponents();
};

// A ci::math::vec2<float>: "vec2" and "point2".
class FloatVec2DescriptorGUI : public FloatVecDescriptorGUI
{
public:
    FloatVec2DescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                           const ButtonCallback& buttonCallback,
                           const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice);

    // Keeps a vec2<float>; anything else becomes the "default" (zero without one).
    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    void changed() override;
};

// A ci::math::vec3<float>: "vec3".
class FloatVec3DescriptorGUI : public FloatVecDescriptorGUI
{
public:
    FloatVec3DescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                           const ButtonCallback& buttonCallback,
                           const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice);

    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    void changed() override;
};

} // namespace TorviKastelworksWidgets
