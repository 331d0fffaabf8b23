// The boundary bridge's timing and grouping pages: an edit that changes the section's map reaches
// the editor and gives the editor's notice of a change once, through which the main window marks
// the section's results out of date (as it does for a condition or a couple); an edit that leaves
// the map as it was gives none.

#include "BoundaryBridgeFixture.h"

#include "GuiTestEnvironment.h"

#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"

#include <functional>
#include <string>

namespace boundary_bridge_test
{
namespace
{

TEST_F(BoundaryBridgeTest, TimingAndGroupingEditsThatChangeTheMapMarkTheResultsOutOfDate)
{
    bridge->setGraphManager(editor);
    int notices = 0;
    editor->addGeometryChangeNotifier([&notices] { ++notices; });

    ci::ParameterMap timing = editor->getBoundaryTiming();
    ci::ParameterMap dynamic{{"__descriptor_name__", std::string("__dynamic_timing_month__")},
                             {"active", true},
                             {"start_time", 1},
                             {"end_time", 2},
                             {"static_simulation_offset", 2}};
    timing["dynamic_timing"] = dynamic;
    ci::ParameterMap inactive = timing;
    dynamic["active"] = false;
    inactive["dynamic_timing"] = dynamic;
    ci::ParameterMap grouping = editor->getBoundaryGrouping();
    std::string groupBy;
    ci::get_param("group_by", grouping, groupBy);
    grouping["group_by"] = std::string(groupBy == "none" ? "group" : "none");

    const struct
    {
        const char* edit;
        std::function<void(const ci::ParameterMap&)> send;
        std::function<ci::ParameterMap()> stored;
        ci::ParameterMap map;
        int notices;
    } rows[] = {
        {"\"Active\" ticked", panel->m_timingCallback, [this] { return editor->getBoundaryTiming(); }, timing, 1},
        {"the same timing again", panel->m_timingCallback, [this] { return editor->getBoundaryTiming(); },
         timing, 0},
        {"\"Active\" unticked", panel->m_timingCallback, [this] { return editor->getBoundaryTiming(); },
         inactive, 1},
        {"another grouping", panel->m_groupingCallback, [this] { return editor->getBoundaryGrouping(); },
         grouping, 1},
        {"the same grouping again", panel->m_groupingCallback,
         [this] { return editor->getBoundaryGrouping(); }, grouping, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.edit);
        ASSERT_TRUE(row.send);
        notices = 0;
        row.send(row.map);
        ci::test::processPendingEvents();
        EXPECT_TRUE(ci::sameParameterMaps(row.stored(), row.map)) << "the editor holds the edit";
        EXPECT_EQ(notices, row.notices);
    }
}

} // namespace
} // namespace boundary_bridge_test
