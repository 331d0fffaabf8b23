#include "ParamsPanelTestSupport.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include "parameter/ParameterMap.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace param_descriptor_gui_test
{

using ci::ParameterMap;
using params_panel_test::makeLayout;
using params_panel_test::PanelTest;
using namespace TorviKastelworksWidgets;

// The binds a control reported, in order.
struct Reports
{
    void add(const std::string& bind) { binds.push_back(bind); }
    std::vector<std::string> binds;
};

ParamDescriptorGUI::ChangedCallback recorder(Reports& reports)
{
    return [&reports](const std::string& bind) { reports.add(bind); };
}

using PlainControlTest = PanelTest;

TEST_F(PlainControlTest, MakesNoWidgetAndOccupiesNoCell)
{
    EXPECT_FALSE(ParamDescriptorGUI::m_bUseCustomControls) << "off at program start";
    Reports reports;
    ControlsCreator creator(panel, sizer, style, recorder(reports), {}, nullptr, wxString());
    creator.setGraphicLayout(makeLayout());
    for (const bool custom : {false, true})
    {
        ParamDescriptorGUI::m_bUseCustomControls = custom;
        ParamDescriptorGUI control({{"bind", std::string("k")}, {"type", std::string("irregular")},
                                    {"name", std::wstring(L"Shown nowhere")}, {"size", wxSize(100, 60)}},
                                   recorder(reports), {}, nullptr, -1);
        control.init(&creator);
        control.createGUI(panel, sizer, style, 3, 2);
        EXPECT_EQ(control.getRows(), 0);
        EXPECT_EQ(control.getCols(), 0);
        EXPECT_TRUE(panel->GetChildren().empty());
        EXPECT_EQ(sizer->GetItemCount(), 0u);
        EXPECT_EQ(control.getMainWidget(), nullptr);
        wxPoint corner(11, 12);
        control.getTopLeftCorner(corner);
        EXPECT_EQ(corner, wxPoint(11, 12));
        control.enableInputs(false);
        control.selectInputContent(true);
        control.closeChildWindows();
        EXPECT_FALSE(control.hasSubDlgOpen());
        EXPECT_FALSE(control.isCustomWidget());
    }
    EXPECT_TRUE(reports.binds.empty()) << "nothing reported without an edit";
}

TEST(PlainControlValueTest, GetReturnsExactlyWhatSetWasGiven)
{
    const ParameterMap nested{{"lambda", 0.04}};
    const std::vector<boost::any> values = {
        boost::any(),
        5,
        2.5f,
        std::numeric_limits<double>::quiet_NaN(),
        std::string("UTF-8 \xc3\xa4"),
        std::wstring(L"wide ä"),
        nested,
        std::vector<boost::any>{1, std::string("x")},
        wxSize(3, 4),
    };
    ParamDescriptorGUI control({{"bind", std::string("k")}, {"type", std::string("double")}, {"default", 1.0}}, {},
                               {}, nullptr, -1);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        control.set(values[i]);
        const boost::any& got = control.get();
        ASSERT_EQ(got.type(), values[i].type()) << "value " << i;
        boost::any checked = values[i];
        control.checkValue(checked);
        EXPECT_EQ(checked.type(), values[i].type()) << "the base keeps every value, " << i;
    }
    control.set(nested);
    EXPECT_EQ(boost::any_cast<double>(boost::any_cast<const ParameterMap&>(control.get()).at("lambda")), 0.04);
    control.set(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(boost::any_cast<double>(control.get())));
    control.set(std::wstring(L"wide ä"));
    EXPECT_EQ(boost::any_cast<std::wstring>(control.get()), L"wide ä");
}

TEST(PlainControlChangedTest, ReportsTheBindAsUtf8)
{
    struct Case
    {
        const char* what;
        boost::any bind;
        std::string reported;
    };
    const std::vector<Case> cases = {
        {"narrow bind", std::string("lambda"), "lambda"},
        {"wide bind", std::wstring(L"wärme_λ"), "w\xc3\xa4rme_\xce\xbb"},
        {"no bind", boost::any(), ""},
        {"bind of another type", 3, ""},
    };
    for (const Case& c : cases)
    {
        ParameterMap descriptor{{"type", std::string("unknown")}};
        if (!c.bind.empty())
            descriptor["bind"] = c.bind;
        Reports reports;
        ParamDescriptorGUI control(descriptor, recorder(reports), {}, nullptr, 1);
        control.changed();
        control.changed();
        EXPECT_EQ(reports.binds, std::vector<std::string>(2, c.reported)) << c.what;
    }
}

TEST(PlainControlChangedTest, WithoutCallbackNothingIsReported)
{
    ParamDescriptorGUI control({{"bind", std::string("k")}}, {}, {}, nullptr, -1);
    EXPECT_NO_THROW(control.changed());
}

TEST(PlainControlCopyTest, KeepsItsOwnCopyOfTheConstructionArguments)
{
    ParameterMap descriptor{{"bind", std::string("before")}};
    auto units = boost::make_shared<ci::UnitsManager>();
    Reports reports;
    ParamDescriptorGUI control(descriptor, recorder(reports), {}, units, 1);
    descriptor["bind"] = std::string("after");
    control.changed();
    EXPECT_EQ(reports.binds, std::vector<std::string>{"before"});
    EXPECT_EQ(control.getDescriptorChoice(), 1);
    EXPECT_EQ(boost::any_cast<std::string>(control.getDescriptor().at("bind")), "before");
    EXPECT_TRUE(control.get().empty());
}

TEST_F(PlainControlTest, ParentPanelIsTheCreatorsWindowAfterInit)
{
    auto units = boost::make_shared<ci::UnitsManager>();
    ControlsCreator creator(panel, sizer, style, {}, {}, units, "folder");
    EXPECT_EQ(creator.getGraphicLayout(), nullptr);
    EXPECT_EQ(creator.getSubPanelsNotebook(), nullptr);
    EXPECT_EQ(creator.getPanelText(), "folder");
    EXPECT_EQ(creator.getUnitsManager(), units);
    EXPECT_EQ(creator.getPanelSizer(), sizer);

    ParamDescriptorGUI control({}, {}, {}, nullptr, -1);
    EXPECT_EQ(control.getParentPanel(), nullptr);
    EXPECT_EQ(control.getControlsCreator(), nullptr);
    control.init(&creator);
    EXPECT_EQ(control.getParentPanel(), panel);
    EXPECT_EQ(control.getControlsCreator(), &creator);
    EXPECT_TRUE(panel->GetChildren().empty()) << "the creator makes no window";
}

} // namespace param_descriptor_gui_test
