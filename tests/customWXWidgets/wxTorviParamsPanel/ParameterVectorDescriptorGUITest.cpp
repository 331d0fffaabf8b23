// The parameter-vector control in a real parameter panel: its rows, when it
// builds them anew, and what an edit of a row reports.

#include "NestedPanelTestSupport.h"

#include "GuiTestEnvironment.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterVectorDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "parameter/ParameterMap.h"

#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

namespace parameter_vector_descriptor_gui_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;
using Rows = std::vector<boost::any>;

ParameterMap vectorDescriptor(const char* bind, const wchar_t* name)
{
    return {{"bind", std::string(bind)},
            {"type", std::string("parameter_vector")},
            {"name", std::wstring(name)},
            {"parameter_map",
             ParameterMap{{"type", std::string("double")}, {"name", std::wstring(L"Width")}, {"default", 0.0}}}};
}

ParameterMap vectorRow(const wchar_t* name, boost::any value = {})
{
    ParameterMap row;
    if (name != nullptr)
        row["name"] = std::wstring(name);
    if (!value.empty())
        row["value"] = value;
    return row;
}

class ParameterVectorDescriptorGUITest : public NestedPanelTest
{
protected:
    ParameterVectorDescriptorGUI* widths() const { return controlOf<ParameterVectorDescriptorGUI>(*top, "widths"); }
    TorviParamsPanel* rows() const { return widths()->getSubPanel(); }

    std::vector<wxString> rowLabels() const
    {
        std::vector<wxString> labels;
        for (wxWindow* child : rows()->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                labels.push_back(text->GetLabel());
        return labels;
    }

    std::vector<wxString> boxTitles() const
    {
        std::vector<wxString> titles;
        for (wxWindow* child : top->GetChildren())
            if (auto* box = dynamic_cast<wxStaticBox*>(child))
                titles.push_back(box->GetLabel());
        return titles;
    }
};

TEST_F(ParameterVectorDescriptorGUITest, RowsAreBoundByIndexAndNamedAfterTheRowDescriptor)
{
    ParameterMap tabbed = vectorDescriptor("plain", L"Plain");
    tabbed["parameter_map_style"] = std::string("tabbed");
    makeTop({vectorDescriptor("widths", L"Widths"), tabbed},
            {{"widths", Rows{vectorRow(L"left", 1.5), vectorRow(L"right", 2.5), vectorRow(nullptr, 3.0)}},
             {"plain", Rows{vectorRow(L"one")}}});
    ASSERT_TRUE(widths());
    EXPECT_EQ(widths()->getRows(), 1);
    EXPECT_EQ(widths()->getCols(), 4);
    EXPECT_EQ(boxTitles(), std::vector<wxString>{"Widths"}) << "\"tabbed\" gives the plain box, not a tab";
    EXPECT_EQ(top->getControlsCreator().getSubPanelsNotebook(), nullptr);
    EXPECT_EQ(rowLabels(), (std::vector<wxString>{"Width - left", "Width - right", "Width"}));
    std::vector<std::string> binds;
    for (const auto& [bind, control] : rows()->getControls())
        binds.push_back(bind);
    EXPECT_EQ(binds, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(numberAt(rows()->getParameters(false), {"2"}), 3.0);
    EXPECT_EQ(changes, 0);
}

TEST_F(ParameterVectorDescriptorGUITest, OnlyRowsThatDifferAreBuiltAnew)
{
    const Rows shown{vectorRow(L"left", 1.5), vectorRow(L"right")};
    makeTop({vectorDescriptor("widths", L"Widths")}, {{"widths", shown}});
    const wxWeakRef<wxWindow> firstRow(rows()->GetChildren()[0]);
    const size_t windows = rows()->GetChildren().size();

    top->setParameters(ParameterMap{{"widths", shown}});
    EXPECT_TRUE(firstRow) << "the same rows: nothing rebuilt";
    EXPECT_EQ(rows()->GetChildren().size(), windows) << "no window created";

    top->setParameters(ParameterMap{{"widths", Rows{vectorRow(L"left", 1.5), vectorRow(L"right", 9.0)}}});
    EXPECT_TRUE(firstRow) << "a row that gains a value is not noticed";
    EXPECT_NE(numberAt(rows()->getParameters(false), {"1"}), 9.0);

    top->setParameters(ParameterMap{{"widths", Rows{vectorRow(L"left", 4.0), vectorRow(L"right")}}});
    ci::test::processPendingEvents();
    EXPECT_FALSE(firstRow) << "one value differs: every row is built anew";
    EXPECT_EQ(numberAt(rows()->getParameters(false), {"0"}), 4.0);
    EXPECT_EQ(changes, 0);
}

TEST_F(ParameterVectorDescriptorGUITest, AnEditReportsTheBareValues)
{
    makeTop({vectorDescriptor("widths", L"Widths")},
            {{"widths", Rows{vectorRow(L"left", 1.5), vectorRow(L"right", 2.5)}}});
    edit(*rows(), "1", 7.0);
    EXPECT_EQ(changes, 1);
    const ParameterMap changed = top->getParameters(true);
    ASSERT_EQ(changed.count("widths"), 1u);
    const auto& values = boost::any_cast<const Rows&>(changed.at("widths"));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(boost::any_cast<double>(values[0]), 1.5);
    EXPECT_EQ(boost::any_cast<double>(values[1]), 7.0) << "bare values, not rows";

    // A value that is no list: the "default" list, here none, so no rows.
    top->setParameters(ParameterMap{{"widths", 3.0}});
    EXPECT_TRUE(rows()->getControls().empty());
    EXPECT_TRUE(boost::any_cast<const Rows&>(top->getParameters(false).at("widths")).empty());
}

} // namespace parameter_vector_descriptor_gui_test
