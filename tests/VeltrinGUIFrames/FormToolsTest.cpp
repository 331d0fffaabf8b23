#include "FormTools.h"
#include "LabelToolFrameBase.h"
#include "RichTextReportFrameBase.h"
#include "ViewsFrameBase.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace form_tools_test
{

using Veltrin::FormTool;

const FormTool separator = {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr};
const FormTool tool = {1, "tool", "Icons/x.png", wxITEM_NORMAL, "tip"};

TEST(FormToolsTest, GroupSizesCountTheToolsBetweenSeparators)
{
    const struct
    {
        std::vector<FormTool> tools;
        std::vector<int> groups;
    } cases[] = {
        {{}, {}},
        {{separator}, {}},
        {{tool}, {1}},
        {{tool, tool, separator, tool}, {2, 1}},
        {{separator, tool, separator, separator, tool, tool, separator}, {1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Veltrin::toolGroupSizes(c.tools.data(), c.tools.size()), c.groups);
}

// The tool bars of the forms: groups, and each id used once.
TEST(FormToolsTest, FormToolBarsHaveTheirGroupsAndDistinctIds)
{
    const struct
    {
        const std::vector<FormTool>* tools;
        std::vector<int> groups;
    } forms[] = {
        {&Veltrin::ViewsFrameBase::toolBarTools(), {4, 2, 1, 1}},
        {&Veltrin::LabelToolFrameBase::toolBarTools(), {5, 4, 2, 1, 1}},
        {&Veltrin::RichTextReportFrameBase::toolBarTools(), {3, 3, 3, 1, 2, 1}},
    };
    for (const auto& form : forms)
    {
        EXPECT_EQ(Veltrin::toolGroupSizes(form.tools->data(), form.tools->size()), form.groups);
        std::set<int> ids;
        int tools = 0;
        for (const FormTool& t : *form.tools)
            if (t.kind != wxITEM_SEPARATOR)
            {
                ids.insert(t.id);
                ++tools;
            }
        EXPECT_EQ(static_cast<int>(ids.size()), tools);
    }
}

} // namespace form_tools_test
