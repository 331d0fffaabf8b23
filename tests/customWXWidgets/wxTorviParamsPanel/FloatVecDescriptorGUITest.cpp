// The two- and three-component vector controls on real windows: the
// components a vector type builds, their limits, an edit of one component,
// values of another type, the cells the layout takes and disabling.

#include "ControlTestSupport.h"
#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatVecDescriptorGUI.h"

#include "math/vec2.h"
#include "math/vec3.h"
#include "parameter/ParameterMap.h"

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace float_vec_descriptor_gui_test
{

using ci::ParameterMap;
using Vec2 = ci::math::vec2<float>;
using Vec3 = ci::math::vec3<float>;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

// The type string decides which control the factory builds. The fixed keys overwrite the same keys
// in extra, and "%.2f" is the reason the tests expect texts with two decimals, such as "4.00".
ParameterMap vectorDescriptor(const char* type, ParameterMap extra = {})
{
    extra["bind"] = std::string("print_size");
    extra["type"] = std::string(type);
    extra["name"] = std::wstring(L"Print size");
    extra["format"] = std::wstring(L"%.2f");
    return extra;
}

// The controls of a test share the panel, the sizer and the report log, and each one gets a grid
// row of its own.
class FloatVecDescriptorGUITest : public PanelTest
{
protected:
    // Builds through the factory and not through a constructor, so the choice of class by the
    // "type" key is tested as well. The result is a pointer to the base class; vec and field below
    // reach the parts special to vectors. The order is create, init, createGUI, then a layout
    // pass.
    ControlsCreator::ControlPtr make(const ParameterMap& descriptor, int descriptorChoice = -1, int col = 0)
    {
        ControlsCreator::ControlPtr control = ControlsCreator::createParamDescriptorGUI(
            descriptor, reports.callback(), ParamDescriptorGUI::ButtonCallback(), nullptr, descriptorChoice,
            wxString());
        control->init(&creator);
        control->createGUI(panel, sizer, style, row++, col);
        panel->Layout();
        ci::test::processPendingEvents();
        return control;
    }

    // A cast to a reference throws std::bad_cast when the factory built another class, so the test
    // fails there and does not go on with a null pointer.
    static FloatVecDescriptorGUI& vec(const ControlsCreator::ControlPtr& control)
    {
        return dynamic_cast<FloatVecDescriptorGUI&>(*control);
    }

    // at() throws for an index past the last component, for instance 2 on a vec2 control.
    static wxTextCtrl* field(const ControlsCreator::ControlPtr& control, size_t i)
    {
        return vec(control).getComponents().at(i)->getTextCtrl();
    }

    // The user replaces a component's text and tabs away.
    static void typeAndLeave(wxTextCtrl* text, const wxString& typed)
    {
        // Selecting everything first makes the typed characters replace the old text instead of
        // being added to it. Losing the focus at the end is what makes the control take the value
        // over.
        text->SelectAll();
        ci::test::typeInto(*text, typed);
        loseFocus(text);
    }

    Reports reports;
    int row = 0;
    ControlsCreator creator{nullptr, nullptr, style, {}, {}, nullptr, wxString()};
};

TEST_F(FloatVecDescriptorGUITest, EachVectorTypeBuildsItsLabelledComponents)
{
    struct Case
    {
        const char* type;
        std::vector<wxString> labels;
    };
    for (const Case& c :
         std::vector<Case>{{"point2", {"X", "Y"}}, {"vec2", {"X", "Y"}}, {"vec3", {"X", "Y", "Z"}}})
    {
        SCOPED_TRACE(c.type);
        const auto control = make(vectorDescriptor(c.type));
        // Both this check and the label check must be fatal, because the lines after them index
        // the components and dereference the label.
        ASSERT_EQ(vec(control).getComponents().size(), c.labels.size());
        ASSERT_NE(vec(control).getLabel(), nullptr);
        EXPECT_EQ(vec(control).getLabel()->GetLabel(), "Print size");
        for (size_t i = 0; i < c.labels.size(); ++i)
        {
            const auto& component = *vec(control).getComponents()[i];
            ASSERT_NE(component.getLabel(), nullptr);
            EXPECT_EQ(component.getLabel()->GetLabel(), c.labels[i]);
        }
        // The vector's own keys ("format" here) reach every component.
        control->set(boost::any());
        for (size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(field(control, i)->GetValue(), "0.00") << i;
    }
}

// Both fields get the same text, so different results can only come from different limits. With
// min (1, 2) and "0" typed twice, x is raised to 1 and y to 2; with max (1, 2) and "5", they are
// lowered to 1 and 2. A plain 1.5 raises both to 1.5. The vec3 limit has no effect, so -4 stays
// -4.
TEST_F(FloatVecDescriptorGUITest, LimitsOfTheVectorTypeSplitAndOtherLimitsReachEveryComponent)
{
    struct Case
    {
        const char* what;
        ParameterMap limits;
        wxString typed;
        Vec2 expected;
    };
    const std::vector<Case> cases = {
        {"vec2 min (1, 2)", {{"min", Vec2(1, 2)}}, "0", Vec2(1, 2)},
        {"vec2 max (1, 2)", {{"max", Vec2(1, 2)}}, "5", Vec2(1, 2)},
        {"a plain min limits both alike", {{"min", 1.5f}}, "0", Vec2(1.5f, 1.5f)},
        {"a vec3 min is no vec2: handed on whole and not read as a number",
         {{"min", Vec3(1, 2, 3)}},
         "-4",
         Vec2(-4, -4)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto control = make(vectorDescriptor("vec2", c.limits));
        typeAndLeave(field(control, 0), c.typed);
        typeAndLeave(field(control, 1), c.typed);
        // The cast throws unless the control holds a Vec2, so the result's type is checked along
        // with its numbers.
        const Vec2 value = boost::any_cast<Vec2>(control->get());
        EXPECT_EQ(value.x, c.expected.x);
        EXPECT_EQ(value.y, c.expected.y);
    }
}

// The components are controls themselves, yet the log must show the vector's bind once and nothing
// for the single component. The other components must keep their values through the edit.
TEST_F(FloatVecDescriptorGUITest, EditingOneComponentReportsTheWholeVectorOnce)
{
    {
        const auto control = make(vectorDescriptor("vec3"));
        control->set(Vec3(1, 2, 3));
        EXPECT_EQ(field(control, 0)->GetValue(), "1.00");
        EXPECT_EQ(field(control, 2)->GetValue(), "3.00");
        EXPECT_TRUE(reports.binds.empty()) << "set never reports";

        typeAndLeave(field(control, 1), "7.5");
        EXPECT_EQ(reports.binds, std::vector<std::string>{"print_size"});
        const Vec3 value = boost::any_cast<Vec3>(control->get());
        EXPECT_EQ(value.x, 1.0f);
        EXPECT_EQ(value.y, 7.5f);
        EXPECT_EQ(value.z, 3.0f);

        // A text that is no number gives 0, not the vector's default.
        reports.binds.clear();
        typeAndLeave(field(control, 0), "abc");
        EXPECT_EQ(reports.binds.size(), 1u);
        EXPECT_EQ(boost::any_cast<Vec3>(control->get()).x, 0.0f);
        EXPECT_EQ(boost::any_cast<Vec3>(control->get()).z, 3.0f);
    }
    reports.binds.clear();
    {
        // The default (4, 5) differs from the value set in both components. After x is edited, y
        // must still be 0.25; a 5 there would mean that the vector was rebuilt from the default.
        const auto control = make(vectorDescriptor("vec2", {{"default", Vec2(4, 5)}}));
        control->set(Vec2(0.5f, 0.25f));
        typeAndLeave(field(control, 0), "2");
        EXPECT_EQ(reports.binds, std::vector<std::string>{"print_size"});
        const Vec2 value = boost::any_cast<Vec2>(control->get());
        EXPECT_EQ(value.x, 2.0f);
        EXPECT_EQ(value.y, 0.25f);
    }
}

// A value that is no Vec2 is not converted, not even a Vec3 whose first two components would fit.
// The default replaces it as a whole, in the stored value as well as in the fields.
TEST_F(FloatVecDescriptorGUITest, AValueOfAnotherTypeShowsAndKeepsTheDefault)
{
    struct Case
    {
        const char* what;
        boost::any value;
    };
    const std::vector<Case> cases = {{"a number", 3.0f},
                                     {"a vec3", Vec3(1, 2, 3)},
                                     {"nothing", boost::any()},
                                     {"a text", std::string("1 2")}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto control = make(vectorDescriptor("vec2", {{"default", Vec2(4, 5)}}));
        control->set(c.value);
        ASSERT_EQ(control->get().type(), typeid(Vec2));
        EXPECT_EQ(boost::any_cast<Vec2>(control->get()).x, 4.0f);
        EXPECT_EQ(boost::any_cast<Vec2>(control->get()).y, 5.0f);
        EXPECT_EQ(field(control, 0)->GetValue(), "4.00");
        EXPECT_EQ(field(control, 1)->GetValue(), "5.00");
    }
    // Without a default of the vector type: zero.
    const auto control = make(vectorDescriptor("vec3", {{"default", 2.0f}}));
    control->set(1.0);
    const Vec3 value = boost::any_cast<Vec3>(control->get());
    EXPECT_EQ(value.x, 0.0f);
    EXPECT_EQ(value.y, 0.0f);
    EXPECT_EQ(value.z, 0.0f);
}

TEST_F(FloatVecDescriptorGUITest, LayoutPutsTheComponentsAfterTheLabel)
{
    struct Case
    {
        const char* what;
        const char* type;
        ParameterMap extra;
        int descriptorChoice;
        // In a compact layout the offsets repeat, because the components share one cell: {1, 1, 1}
        // puts all three right after the label, and the control takes 2 columns instead of 4. A
        // type choice adds one column before the components in both layouts.
        std::vector<int> componentColumns; // offsets from the label's column
        int cols;
    };
    const std::vector<Case> cases = {
        {"one cell each", "vec2", {}, -1, {1, 2}, 3},
        {"three components", "vec3", {}, -1, {1, 2, 3}, 4},
        {"after a type choice", "vec2", {}, 1, {2, 3}, 4},
        {"compact: one cell", "vec3", {{"compact", true}}, -1, {1, 1, 1}, 2},
        {"compact after a type choice", "vec2", {{"compact", true}}, 1, {2, 2}, 3},
    };
    const int col = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Must be read before make, which moves row on to the next control.
        const int labelRow = row;
        const auto control = make(vectorDescriptor(c.type, c.extra), c.descriptorChoice, col);
        EXPECT_EQ(control->getRows(), 1);
        EXPECT_EQ(control->getCols(), c.cols);
        // The label is not a grid item itself; the sizer around it is, so that sizer's cell is
        // looked up.
        EXPECT_EQ(cellOf(sizer, vec(control).getLabel()->GetContainingSizer()), wxGBPosition(labelRow, col));
        // Only the key's presence is tested, which is enough because the cases that have it set it
        // to true.
        const bool compact = c.extra.count("compact") > 0;
        for (size_t i = 0; i < c.componentColumns.size(); ++i)
        {
            // Each component builds into a sizer of its own.
            wxSizer* cell = field(control, i)->GetContainingSizer();
            ASSERT_NE(cell, nullptr);
            if (compact)
            {
                // In the compact layout the component's sizer lies one level deeper, inside a box
                // that is the grid's item. The loop looks through the grid's direct children for
                // the sizer that holds it. Children that are windows have no sizer, hence the null
                // check before GetItem.
                wxSizer* box = nullptr;
                for (wxSizerItem* item : sizer->GetChildren())
                    if (item->GetSizer() != nullptr && item->GetSizer()->GetItem(cell) != nullptr)
                        box = item->GetSizer();
                ASSERT_NE(box, nullptr) << "component " << i << " is in the compact box";
                EXPECT_EQ(cellOf(sizer, box), wxGBPosition(labelRow, col + c.componentColumns[i]));
            }
            else
                EXPECT_EQ(cellOf(sizer, cell), wxGBPosition(labelRow, col + c.componentColumns[i]));
        }
    }
}

TEST_F(FloatVecDescriptorGUITest, EnablingReachesEveryComponentAndTheCornerIsTheLabel)
{
    const auto control = make(vectorDescriptor("vec3"));
    control->enableInputs(false);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(field(control, i)->IsEnabled()) << i;
    control->enableInputs(true);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(field(control, i)->IsEnabled()) << i;
    // The corner starts with a value outside the panel, so equality with the label's position
    // shows that the call has written it.
    wxPoint corner(-5, -5);
    control->getTopLeftCorner(corner);
    EXPECT_EQ(corner, vec(control).getLabel()->GetPosition());
}

} // namespace float_vec_descriptor_gui_test
