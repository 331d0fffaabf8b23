#pragma once

// A shown parameter panel as an owner holds it, for the tests of the nested
// controls: its edits counted as its owner hears them.

#include "ParamsPanelTestSupport.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "parameter/ParameterMap.h"

#include <wx/gbsizer.h>
#include <wx/panel.h>

#include <string>
#include <vector>

namespace params_panel_test
{

class NestedPanelTest : public PanelTest
{
protected:
    void TearDown() override
    {
        TorviKastelworksWidgets::ParameterMapDescriptorGUI::m_bValueCompleteCheck = true;
        PanelTest::TearDown();
    }

    // The outermost panel, in the frame's grid, with `descriptors` and `values`.
    TorviKastelworksWidgets::TorviParamsPanel* makeTop(const std::vector<ci::ParameterMap>& descriptors,
                                                       const ci::ParameterMap& values = {}, int subPanelsMode = 0)
    {
        top = new TorviKastelworksWidgets::TorviParamsPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                            wxTAB_TRAVERSAL, 2, 0, subPanelsMode, 5, 5,
                                                            "TorviParamsPanel", style, {});
        sizer->Add(top, wxGBPosition(0, 0));
        top->setParamsChangedCallback([this] { ++changes; });
        top->setDescriptors(descriptors, values);
        panel->Layout();
        return top;
    }

    // The control of `bind` in `p`, of the class the test expects.
    template <class Control> static Control* controlOf(const TorviKastelworksWidgets::TorviParamsPanel& p,
                                                       const std::string& bind)
    {
        const auto& controls = p.getControls();
        const auto it = controls.find(bind);
        return it != controls.end() ? dynamic_cast<Control*>(it->second.get()) : nullptr;
    }

    // The nested panel of the nested map `bind` in `p`.
    static TorviKastelworksWidgets::TorviParamsPanel* nestedPanel(const TorviKastelworksWidgets::TorviParamsPanel& p,
                                                                  const std::string& bind)
    {
        auto* map = controlOf<TorviKastelworksWidgets::ParameterMapDescriptorGUI>(p, bind);
        return map != nullptr ? map->m_pSubPanel : nullptr;
    }

    // An edit of the control `bind` of `p` as its widget reports one.
    static void edit(TorviKastelworksWidgets::TorviParamsPanel& p, const std::string& bind, const boost::any& value)
    {
        TorviKastelworksWidgets::ParamDescriptorGUI& control = *p.getControls().at(bind);
        control.set(value);
        control.changed();
    }

    TorviKastelworksWidgets::TorviParamsPanel* top = nullptr;
    int changes = 0;
};

inline ci::ParameterMap numberDescriptor(const char* bind, double fallback)
{
    return {{"bind", std::string(bind)},
            {"type", std::string("double")},
            {"name", std::wstring(L"Number")},
            {"default", fallback}};
}

inline ci::ParameterMap mapDescriptor(const char* bind, const wchar_t* name, const char* mapStyle,
                                      const std::vector<ci::ParameterMap>& members)
{
    ci::ParameterMap d{{"bind", std::string(bind)},
                       {"type", std::string("parameter_map")},
                       {"name", std::wstring(name)},
                       {"parameter_map", members}};
    if (mapStyle != nullptr)
        d["parameter_map_style"] = std::string(mapStyle);
    return d;
}

// The value under a path of keys, through nested maps.
inline const boost::any& valueAt(const ci::ParameterMap& root, const std::vector<std::string>& path)
{
    static const boost::any none;
    const ci::ParameterMap* level = &root;
    for (size_t i = 0; i < path.size(); ++i)
    {
        const auto it = level->find(path[i]);
        if (it == level->end())
            return none;
        if (i + 1 == path.size())
            return it->second;
        level = boost::any_cast<ci::ParameterMap>(&it->second);
        if (level == nullptr)
            return none;
    }
    return none;
}

inline double numberAt(const ci::ParameterMap& root, const std::vector<std::string>& path)
{
    const auto* number = boost::any_cast<double>(&valueAt(root, path));
    return number != nullptr ? *number : -1e300;
}

} // namespace params_panel_test
