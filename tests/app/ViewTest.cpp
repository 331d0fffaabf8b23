// The saved-view record: its ids, shared ordered labels, the default settings
// map built from the descriptors, the report queries and the rational time step.

#include "View.h"
#include "ViewSettings.h"
#include "ViewsGUIManager.h"

#include "OrderedLabel.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterComparison.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>

namespace view_test
{
namespace
{

using Veltrin::View;
using Veltrin::ViewSettings;

// Throws if the entry is missing or is not a parameter map. The reference points into the view's
// own settings, so it must not outlive the view or a replacement of that entry.
const ci::ParameterMap& reportOf(const View& view)
{
    return boost::any_cast<const ci::ParameterMap&>(view.m_viewSettings.m_parameters.at("report"));
}

TEST(ViewTest, CopiesAreNewViewsAndAssignmentCarriesTheID)
{
    const View source;
    const View copy(source);
    EXPECT_NE(copy.m_iID, source.m_iID);
    // Ids grow, so a copy made later has the higher one.
    EXPECT_GT(copy.m_iID, source.m_iID);

    View assigned;
    assigned = source;
    // Unlike copy construction, assignment leaves two views with the same id.
    EXPECT_EQ(assigned.m_iID, source.m_iID);

    const std::int32_t before = View::m_iGlobalIDCount.load();
    const View temporary(true);
    EXPECT_EQ(temporary.m_iID, -1);
    EXPECT_EQ(View::m_iGlobalIDCount.load(), before) << "a temporary view takes no id";

    const View captured{Veltrin::CameraView(), ViewSettings()};
    // The counter holds the next id to hand out. Had the temporary view used one up, this id would
    // be before + 1.
    EXPECT_EQ(captured.m_iID, before);
    EXPECT_TRUE(captured.m_orderedLabels.empty());
}

TEST(ViewTest, CopiesShareTheirOrderedLabels)
{
    View source;
    const auto entry = boost::make_shared<Veltrin::OrderedLabel>();
    source.m_orderedLabels.emplace(1.5f, entry);
    const View copy(source);
    View assigned;
    assigned = source;
    // The cast gives both list elements the type const View*; with mixed pointer types the loop's
    // list would not compile.
    for (const View* view : {&copy, static_cast<const View*>(&assigned)})
    {
        ASSERT_EQ(view->m_orderedLabels.size(), 1u);
        EXPECT_EQ(view->m_orderedLabels.begin()->second, entry);
    }
    // The copy holds the same entry, not a duplicate, so a change made through one owner shows in
    // the other.
    entry->position = 4.0f;
    EXPECT_EQ(copy.m_orderedLabels.begin()->second->position, 4.0f);
}

TEST(ViewTest, TheDescriptorListIsBuiltOnceAndFillsANewView)
{
    const ci::DescriptorList& first = ViewSettings::getDescriptors();
    const ci::DescriptorList& second = ViewSettings::getDescriptors();
    // Comparing addresses shows that both calls return the same list, not two equal ones.
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(first.size(), 6u);

    const View view;
    const ci::ParameterMap& parameters = view.m_viewSettings.m_parameters;
    EXPECT_EQ(parameters.size(), 6u);
    std::wstring name;
    EXPECT_TRUE(view.m_viewSettings.getName(name));
    EXPECT_EQ(name, L"View");
    // any_cast needs the exact stored type: a default held as a double would throw here rather
    // than convert.
    EXPECT_EQ(boost::any_cast<float>(parameters.at("duration")), 3.0f);
    EXPECT_EQ(boost::any_cast<float>(parameters.at("interpolation_time")), 0.8f);
    EXPECT_FALSE(boost::any_cast<bool>(parameters.at("skip_on_play")));
    EXPECT_FALSE(boost::any_cast<bool>(parameters.at("default")));

    const ci::ParameterMap expected{{"active", false},
                                    {"blank", false},
                                    {"dpi", 192},
                                    {"h_align", std::string("center")},
                                    {"v_align", std::string("top")},
                                    {"scale", 0.9f},
                                    {"zoom", 0.9f},
                                    {"layout", std::string("a4_vertical")},
                                    {"custom_aspect_ratio", 1.414f},
                                    {"custom_width", 210.0f},
                                    {"__descriptor_name__", std::string("__report__")}};
    EXPECT_TRUE(ci::sameParameterMaps(reportOf(view), expected));
    // Ten settings plus the "__descriptor_name__" entry, which is stored in the map beside them.
    EXPECT_EQ(reportOf(view).size(), 11u);
}

TEST(ViewTest, DescriptorBoundsHoldEveryDefault)
{
    // The panel clamps what it shows to a descriptor's bounds: a default outside them would show
    // as another value.
    const auto check = [](const ci::DescriptorList& list, const std::string& where)
    {
        for (const ci::ParameterMap& d : list)
        {
            const std::string bind = ci::descriptorText(d, "bind");
            // Descriptors without bounds are skipped. One that has "min" must have "max" too, of
            // the same type as its default, or the reads below throw.
            if (!d.count("min"))
                continue;
            // The pointer form of any_cast gives null for another type instead of throwing, which
            // lets the check go on to int. A bounded default of a third type would throw there.
            const auto* value = boost::any_cast<float>(&d.at("default"));
            if (value)
            {
                EXPECT_GE(*value, boost::any_cast<float>(d.at("min"))) << where << bind;
                EXPECT_LE(*value, boost::any_cast<float>(d.at("max"))) << where << bind;
            }
            else
            {
                const int v = boost::any_cast<int>(d.at("default"));
                EXPECT_GE(v, boost::any_cast<int>(d.at("min"))) << where << bind;
                EXPECT_LE(v, boost::any_cast<int>(d.at("max"))) << where << bind;
            }
        }
    };
    const ci::DescriptorList& list = ViewSettings::getDescriptors();
    check(list, "");
    // Relies on the report descriptor being the last in the list, as its nested descriptors are
    // read from back(). A descriptor added after it would break this line.
    check(boost::any_cast<const ci::DescriptorList&>(list.back().at("parameter_map")), "report/");
}

TEST(ViewTest, ReportQueriesNeedAnActiveFlagStoredAsABool)
{
    struct Case
    {
        const char* what;
        // An empty value stands for no report entry at all, which differs from an entry of the
        // wrong type.
        boost::any report;
        bool expectReport;
        // Blank counts only together with an active report: {"active", false} with {"blank", true}
        // gives false for both queries.
        bool expectBlank;
    };
    const Case cases[] = {
        {"no report entry", boost::any(), false, false},
        {"not a map", boost::any(true), false, false},
        {"a map without active", ci::ParameterMap{{"blank", true}}, false, false},
        {"blank alone", ci::ParameterMap{{"active", false}, {"blank", true}}, false, false},
        {"active as a number", ci::ParameterMap{{"active", 1}}, false, false},
        {"active", ci::ParameterMap{{"active", true}}, true, false},
        {"active and blank", ci::ParameterMap{{"active", true}, {"blank", true}}, true, true},
        {"blank as a number", ci::ParameterMap{{"active", true}, {"blank", 1}}, true, false},
    };
    for (const Case& c : cases)
    {
        View view;
        // A new view already carries a default report map, so it has to go before the case's own
        // value, or none, takes its place.
        view.m_viewSettings.m_parameters.erase("report");
        if (!c.report.empty())
            view.m_viewSettings.m_parameters["report"] = c.report;
        EXPECT_EQ(view.report(), c.expectReport) << c.what;
        EXPECT_EQ(view.blankReport(), c.expectBlank) << c.what;
    }
}

TEST(ViewTest, NameQueryAnswersFalseForAMissingOrMistypedName)
{
    ViewSettings settings;
    std::wstring name = L"kept";
    settings.m_parameters.erase("name");
    EXPECT_FALSE(settings.getName(name));
    // An int where a wide string is expected must answer false, not let a bad_any_cast escape.
    settings.m_parameters["name"] = 3;
    EXPECT_FALSE(settings.getName(name));
    // Neither failed query wrote to the output, so a caller's preset value survives.
    EXPECT_EQ(name, L"kept");
    settings.setName(L"\u00c8lite");
    EXPECT_TRUE(settings.getName(name));
    EXPECT_EQ(name, L"\u00c8lite");
}

TEST(ViewTest, RationalStepAndTheStepAViewShows)
{
    ViewSettings settings;
    settings.m_iDynamicStep = 50;
    // Without a stored count the fraction is taken of 200 steps: 50 / 200 = 0.25. With a count of
    // 100 the same step gives 0.5.
    EXPECT_EQ(settings.getRationalDynamicStep(), 0.25f) << "no step count: 200 steps";
    settings.m_iNumDynamicSteps = 100;
    EXPECT_EQ(settings.getRationalDynamicStep(), 0.5f);
    // The fraction is applied to the step count of the target run: 0.5 of 10 steps is step 5.
    EXPECT_EQ(Veltrin::appliedDynamicStep(settings, 10), 5);
    settings.m_iDynamicStep = -1;
    // -1 marks the steady result and must bypass the scaling, which would turn it into a small
    // negative fraction.
    EXPECT_EQ(Veltrin::appliedDynamicStep(settings, 10), -1) << "the steady result stays steady";

    // A view applied to the simulation it was saved from shows its own step, although the
    // fraction is held in single precision.
    int wrong = 0;
    // Tries each step of runs of 1 to 500 steps. A fraction rounded down in single precision can
    // give a product just below a whole number, and bare truncation would then show the step
    // before.
    for (int steps = 1; steps <= 500; ++steps)
        for (int step = 0; step <= steps; ++step)
        {
            settings.m_iDynamicStep = step;
            settings.m_iNumDynamicSteps = steps;
            // Adds 1 per mismatch, so a failure reports one total instead of thousands of
            // messages.
            wrong += Veltrin::appliedDynamicStep(settings, steps) != step;
        }
    EXPECT_EQ(wrong, 0);
    // Half of a run of 200 steps in a run of 31: 15.5, truncated.
    settings.m_iDynamicStep = 100;
    settings.m_iNumDynamicSteps = 0;
    // Together with the loop above this pins the rounding: rounding to the nearest step would pass
    // the loop but give 16 here.
    EXPECT_EQ(Veltrin::appliedDynamicStep(settings, 31), 15);
}

} // namespace
} // namespace view_test
