// Sample labels: the values they show against the real 2D results manager on
// a solved wall of two layers in series between inside and outside air, and
// when they sample again, counted with a recording manager.

#include "LabelKindsSupport.h"
#include "RecordingResultsManager.h"
#include "ResultEditorFixtures.h"

#include "WorldSampleLabelValidator.h"

#include "CheckedFormat.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace label_kinds_test;
using gui_manager_test::RecordingResultsManager;
using Sample = Open<Veltrin::WorldSampleLabelValidator>;
namespace fx = result_editor_fixtures;
using BS = ci::heat_conduction_2d::BoundarySolver;

// Describes the air on one side of the wall, with the temperature in °C and the surface resistance
// in m²K/W. The id is what ties it to the wall: SeriesWall::layer() writes the same number into
// the arches that face this air.
ci::ParameterMap air(int id, double t, double resistance)
{
    return {{"id", id},
            {"name", L"B" + std::to_wstring(id)},
            {"type", std::string("environment_air")},
            {"air_temperature", t},
            {"humidity", 0.5},
            {"surface_resistance", resistance}};
}

boost::shared_ptr<BS> coupledAir(double inside, double rsi, double outside, double rse)
{
    const std::vector<ci::ParameterMap> boundaries{air(0, inside, rsi), air(1, outside, rse)};
    // The single couple names boundary 0 as the internal side and boundary 1 as the external one,
    // matching the ids given to air() just above.
    const std::vector<ci::ParameterMap> couples{ci::ParameterMap{{"internal_id", 0}, {"external_id", 1}}};
    const ci::ParameterMap coupling{{"couples", couples}, {"int_ext_couple", 0}};
    return boost::make_shared<BS>(ci::ParameterMap(), boundaries, coupling, ci::ParameterMap(),
                                  ci::ParameterMap(), nullptr, BS::ConnectedTest(), BS::UsedTest(), "dew",
                                  L"", true);
}

// A wall 1 m high: inside air of 20 °C (Rsi 0.13) at x = 0, 0.1 m of brick
// (0.5 W/mK), 0.2 m of board (1.0 W/mK across, 0.8 along), outside air of
// 0 °C (Rse 0.04) at x = 0.3. One-dimensional flow: q = 20 / 0.57 W/m² and the
// temperature falls linearly through each resistance.
struct SeriesWall
{
    static constexpr double inside = 20.0;
    static constexpr double rsi = 0.13;
    static constexpr double rse = 0.04;
    // Dividing the inside temperature alone by the total resistance, 0.13 + 0.2 + 0.2 + 0.04 =
    // 0.57, is right only while the outside air is at 0 °C. With another outside temperature the
    // difference would have to be used here.
    static constexpr double q = inside / (rsi + 0.1 / 0.5 + 0.2 / 1.0 + rse);
    // Used twice, as the height setting of the project and in the expected lift of the labels, so
    // the two cannot drift apart.
    static constexpr double reliefHeight = 0.5;

    static double temperature(double x)
    {
        // Subtracts q times the resistance passed so far. At x = 0.05 that is 20 - 35.088 x (0.13
        // + 0.1) = 11.93 °C; at x = 0.2 it is 20 - 35.088 x (0.13 + 0.2 + 0.1) = 4.91 °C. Both
        // branches agree at the joint, and the formula holds only from x = 0 to 0.3.
        return x <= 0.1 ? inside - q * (rsi + x / 0.5) : inside - q * (rsi + 0.2 + (x - 0.1) / 1.0);
    }

    fx::Project project;
    fx::Section section;
    fx::Solved solved;
    boost::shared_ptr<fx::Editor> editor;

    SeriesWall()
    {
        auto brick = fx::material(0.5, 0.5);
        brick.m_strName = L"Brick";
        auto board = fx::material(1.0, 0.8);
        board.m_strName = L"Board";
        // Each layer touches the air on one side only: the brick at x = 0 with boundary 0, the
        // board at x = 0.3 with boundary 1. Both layers have to be in the graph before the section
        // is built from it.
        layer(fx::rect(0.0, 0.0, 0.1, 1.0), brick, 0.0, 0);
        layer(fx::rect(0.1, 0.0, 0.3, 1.0), board, 0.3, 1);
        section.build(coupledAir(inside, rsi, 0.0, rse));
        // Small triangles, so that a point inside a layer lies in none that touches a surface.
        for (int round = 0; round < 2; ++round)
        {
            fx::Analysis analysis;
            // The list holds one value per triangle, so it is made anew in each round from the
            // current number of triangles.
            section.mesh->refine(std::vector<double>(section.mesh->getTriangles().size(), 0.0005), analysis,
                                 0);
        }
        // The closed formula is handed in as the temperature at a point. It depends on x alone, so
        // the height of a sample point inside the wall does not matter to the expected values.
        solved = fx::solve(section, 1, [](const fx::Vec& p) { return temperature(p.x); });
        ci::ParameterMap simulation = fx::steadyMap(section, solved);
        // These ranges set the scale of the relief: temperatures from 0 to 20 °C and flows from 0
        // to 2q, which puts the uniform flow q at exactly half the height.
        simulation["advanced_results"] = ci::ParameterMap{
            {"static_and_dynamic_global_analysis", fx::globalAnalysis(0.0, inside, 0.0, 2.0 * q)}};
        project.add(1, simulation);
        // A reference, so the height settings below are written into the project itself. They are
        // in place before the editor is made from it.
        ci::ParameterMap& general = project.settings("general");
        general["graphs_auto_height"] = false;
        general["graphs_height"] = reliefHeight;
        editor = project.editor(boost::make_shared<ci::UnitsManager>());
    }

    // Stays a void function because ASSERT_NE returns from the function it stands in without a
    // value.
    void layer(const std::list<fx::Vec>& corners, const ci::heat_conduction_2d::Material& m, double outerX,
               int boundary)
    {
        auto* cycle = section.graph->addCycle(corners, nullptr);
        ASSERT_NE(cycle, nullptr);
        section.graph->updateCycle(cycle, m);
        // Only arches with both ends on the outer side get the boundary. The comparison is exact,
        // so outerX has to be the same value that was used for the corners. The top, the bottom
        // and the joint between the layers are left as they are.
        for (auto* arch : cycle->getArches())
            if (arch->v1.x == outerX && arch->v2.x == outerX)
                arch->boundaryID = boundary;
    }

    // Expected texts go through the manager's own formatting, so most comparisons test the sampled
    // value and not the number format. The literal "35.09 W/m²" in the flux test ties that format
    // down.
    std::wstring formatted(double value, int decimals, const std::wstring& unit) const
    {
        std::wstring text;
        editor->formatSample(value, decimals, unit, text);
        return text;
    }
};

// The label comes without a results manager, so a test must attach one before validate() can
// succeed.
boost::shared_ptr<Sample> sampleLabel(const std::string& type, const Vec3f& point, bool threeD = false)
{
    auto label = makeLabel<Veltrin::WorldSampleLabelValidator>("__world_sample__", threeD);
    // As the label editor makes one: no user text.
    label->setLabelParam("text", std::wstring());
    label->setLabelParam("sample_type", type);
    label->setLabelParam("point_position_0", point);
    // The text starts at height 0.3, away from the plane and from the lifts expected in the relief
    // test, so it shows whether validate() moved it.
    label->setLabelParam("position", Vec3f(point.x, point.y + 0.2f, 0.3f));
    label->setUnitsManager(boost::make_shared<ci::UnitsManager>());
    return label;
}

std::wstring shown(const Sample& label)
{
    return label.getText(label.getLabelParams());
}

TEST(SampleLabelTest, TemperaturesFollowTheSeriesResistances)
{
    SeriesWall wall;
    // The middle of the brick, the joint and a point in the board, so that both branches of the
    // formula are used.
    for (const double x : {0.05, 0.1, 0.2})
    {
        const auto label = sampleLabel("temperature", Vec3f(static_cast<float>(x), 0.5f, 0.0f));
        label->setLabelParam("auto_height", false);
        label->setSimulationManager(wall.editor);
        ASSERT_TRUE(label->validate()) << x;
        // The hand value printed as the manager prints samples.
        EXPECT_EQ(shown(*label), wall.formatted(SeriesWall::temperature(x), 2, L"°C")) << x;
        EXPECT_EQ(vec3(label->getLabelParams(), "point_position_0").z, 0.0f) << "no relief";
    }
    // 15.44 °C on the inside surface, 8.42 °C between the layers.
    EXPECT_NEAR(SeriesWall::temperature(0.0), 15.4386, 1e-4);
    EXPECT_NEAR(SeriesWall::temperature(0.1), 8.4211, 1e-4);

    // User text and sample joined as they stand; the decimals come from the label.
    const auto titled = sampleLabel("temperature", Vec3f(0.05f, 0.5f, 0.0f));
    titled->setLabelParam("text", std::wstring(L"Brick:"));
    titled->setLabelParam("decimal_figures", 3);
    titled->setSimulationManager(wall.editor);
    ASSERT_TRUE(titled->validate());
    // Nothing is put between the two parts, not even a space: the text reads "Brick:11.930 °C".
    EXPECT_EQ(shown(*titled), L"Brick:" + wall.formatted(SeriesWall::temperature(0.05), 3, L"°C"));
    EXPECT_EQ(titled->getUnprocessedText(titled->getLabelParams()), shown(*titled));

    // A damaged digit count is limited before anything is formatted.
    for (const auto& [count, used] : {std::pair{99, 15}, std::pair{-4, 0}})
    {
        titled->setLabelParam("decimal_figures", count);
        // The label was valid with the former digit count; this makes the next validate() build
        // the text again.
        titled->invalidate();
        ASSERT_TRUE(titled->validate());
        const std::wstring& text = titled->getSampleText();
        const std::size_t point = text.find(L'.');
        // Counts the characters between the decimal point and the space before the unit: in
        // "11.930 °C" the point is at 2 and the space at 6, which gives 3. A text without a point
        // has no decimals.
        const std::size_t digits = point == std::wstring::npos ? 0 : text.find(L' ') - point - 1;
        EXPECT_EQ(digits, static_cast<std::size_t>(used)) << count;
        // The tolerance has to allow for the case without decimals, where 11.93 is shown as 12.
        // The sample text leaves out "Brick:", so the number can be read from its start.
        EXPECT_NEAR(std::stod(text.substr(0, text.find(L' '))), SeriesWall::temperature(0.05), 0.5) << count;
    }
}

TEST(SampleLabelTest, AutoHeightLiftsPointAndTextOntoTheRelief)
{
    SeriesWall wall;
    const struct
    {
        const char* type;
        double value;
    } rows[] = {{"temperature", SeriesWall::temperature(0.05)}, {"flow", SeriesWall::q}};
    for (const auto& row : rows)
    {
        const auto label = sampleLabel(row.type, Vec3f(0.05f, 0.5f, 0.0f));
        ASSERT_TRUE(ci::bparam("auto_height", label->getLabelParams())) << "on by default";
        label->setSimulationManager(wall.editor);
        ASSERT_TRUE(label->validate());
        // The relief: (value - min) / (max - min) x height, min 0 and max 20 °C or 2q.
        const double z = row.value / (std::string(row.type) == "flow" ? 2.0 * SeriesWall::q : 20.0) *
                         SeriesWall::reliefHeight;
        const ci::ParameterMap& params = label->getLabelParams();
        EXPECT_NEAR(vec3(params, "point_position_0").z, z, 1e-6) << row.type;
        // The text is given the height of the point itself, not raised by that amount from the 0.3
        // it started at.
        EXPECT_NEAR(vec3(params, "position").z, z, 1e-6) << row.type;
        EXPECT_FLOAT_EQ(vec3(params, "position").x, 0.05f) << row.type;
        EXPECT_FLOAT_EQ(vec3(params, "point_position_0").y, 0.5f) << row.type;
    }

    // A material sits on the plane.
    const auto material = sampleLabel("material", Vec3f(0.05f, 0.5f, 0.3f));
    // The point was given a height of 0.3 as well, so the 0 expected below shows that validate()
    // put it on the plane.
    material->setSimulationManager(wall.editor);
    ASSERT_TRUE(material->validate());
    EXPECT_EQ(vec3(material->getLabelParams(), "point_position_0").z, 0.0f);
    EXPECT_EQ(vec3(material->getLabelParams(), "position").z, 0.3f) << "the text is not moved";
}

TEST(SampleLabelTest, FluxSurfaceResistanceAndTemperatureFactor)
{
    SeriesWall wall;
    const struct
    {
        const char* type;
        Vec3f point;
        // A function and not a finished text, since rows differ in unit and some show no number;
        // it is called in the loop, while the wall it refers to still exists.
        std::function<std::wstring()> expected;
    } rows[] = {
        {"flow", {0.05f, 0.5f, 0}, [&] { return wall.formatted(SeriesWall::q, 2, L"W/m²"); }},
        {"flow", {0.25f, 0.5f, 0}, [&] { return wall.formatted(SeriesWall::q, 2, L"W/m²"); }},
        {"surface_resistance", {0.0f, 0.5f, 0}, [&] { return wall.formatted(0.13, 2, L"m²K/W"); }},
        {"surface_resistance", {0.3f, 0.5f, 0}, [&] { return wall.formatted(0.04, 2, L"m²K/W"); }},
        {"surface_resistance", {0.05f, 0.5f, 0}, [] { return std::wstring(L"-"); }},
        // (Tsi - Te) / (Ti - Te) on the inside surface.
        {"frsi",
         {0.0f, 0.5f, 0},
         [&] { return wall.formatted(SeriesWall::temperature(0.0) / 20.0, 2, L""); }},
        {"frsi", {0.05f, 0.5f, 0}, [] { return std::wstring(L"-"); }},
        {"material", {2.0f, 2.0f, 0}, [] { return std::wstring(L"-"); }},
        {"no such type", {0.05f, 0.5f, 0}, [] { return std::wstring(); }},
    };
    for (const auto& row : rows)
    {
        const auto label = sampleLabel(row.type, row.point);
        label->setLabelParam("auto_height", false);
        label->setSimulationManager(wall.editor);
        // Having nothing to show is still a valid result: a point off the surface, one outside the
        // wall and an unknown type all validate, with "-" or an empty text.
        ASSERT_TRUE(label->validate()) << row.type;
        EXPECT_EQ(shown(*label), row.expected()) << row.type << " at " << row.point.x;
    }
    EXPECT_EQ(wall.formatted(SeriesWall::q, 2, L"W/m²"), L"35.09 W/m²");

    // An unknown type shows the user text alone.
    const auto unknown = sampleLabel("density", Vec3f(0.05f, 0.5f, 0));
    unknown->setLabelParam("text", std::wstring(L"Note"));
    unknown->setSimulationManager(wall.editor);
    ASSERT_TRUE(unknown->validate());
    EXPECT_EQ(shown(*unknown), L"Note");
}

TEST(SampleLabelTest, MaterialNameWithAndWithoutConductivity)
{
    SeriesWall wall;
    const auto us = boost::make_shared<ci::UnitsManager>();
    us->setCurrentUnitsSet(L"US2");
    const struct
    {
        const char* what;
        float x;
        bool lambda;
        // A null pointer here stands for a label without units, which falls back to SI.
        boost::shared_ptr<ci::UnitsManager> units;
        std::wstring text;
    } rows[] = {
        {"the stored name", 0.05f, false, boost::make_shared<ci::UnitsManager>(), L"Brick"},
        {"isotropic", 0.05f, true, boost::make_shared<ci::UnitsManager>(), L"Brick (0.50 W/mK)"},
        {"anisotropic", 0.2f, true, boost::make_shared<ci::UnitsManager>(), L"Board (1.00 W/mK, 0.80 W/mK)"},
        {"without units, SI", 0.05f, true, nullptr, L"Brick (0.50 W/mK)"},
        {"another unit set", 0.05f, true, us,
         L"Brick (" + ci::formatChecked(std::wstring(L"%.2f"), 0.5 * 6.9334717985, L"%.2f") + L" " +
             us->getCurrentUnit(L"W/mK") + L")"},
    };
    for (const auto& row : rows)
    {
        const auto label = sampleLabel("material", Vec3f(row.x, 0.5f, 0));
        label->setLabelParam("display_lambda", row.lambda);
        // Replaces the units manager that sampleLabel() set, and does so before validate()
        // composes the text.
        label->setUnitsManager(row.units);
        label->setSimulationManager(wall.editor);
        ASSERT_TRUE(label->validate()) << row.what;
        EXPECT_EQ(shown(*label), row.text) << row.what;
    }

    // An unnamed material label is listed under its material; a named one keeps its name.
    const auto label = sampleLabel("material", Vec3f(0.05f, 0.5f, 0));
    label->setSimulationManager(wall.editor);
    ASSERT_TRUE(label->validate());
    std::wstring name;
    label->getName(name);
    EXPECT_EQ(name, L"Brick");
    label->setName(L"Outer leaf");
    label->getName(name);
    EXPECT_EQ(name, L"Outer leaf");
    const auto temperature = sampleLabel("temperature", Vec3f(0.05f, 0.5f, 0));
    temperature->setSimulationManager(wall.editor);
    temperature->validate();
    // The string still holds "Outer leaf" from above, so the expected empty name also shows that
    // getName() overwrites what it is given.
    temperature->getName(name);
    EXPECT_EQ(name, L"") << "only material labels take their sample as name";
}

TEST(SampleLabelTest, ThreeDTableSamplesThePointWhole)
{
    RecordingResultsManager::vec3_t expected(1.0, 2.0, 3.0);
    for (const std::string type : {"temperature", "flow", "material"})
    {
        const auto manager = boost::make_shared<RecordingResultsManager>();
        manager->value = 7.0;
        const auto label = sampleLabel(type, Vec3f(1.0f, 2.0f, 3.0f), true);
        // The parameter is missing altogether in a 3D label, not merely switched off.
        EXPECT_EQ(label->getLabelParams().count("auto_height"), 0u) << "no relief in 3D";
        label->setSimulationManager(manager);
        ASSERT_TRUE(label->validate()) << type;
        ASSERT_EQ(manager->points.size(), 1u) << type;
        // All three coordinates reach the manager, including the height 3, and the stored point
        // stays where it was.
        EXPECT_EQ(manager->points[0], expected) << type;
        EXPECT_EQ(vec3(label->getLabelParams(), "point_position_0"), Vec3f(1.0f, 2.0f, 3.0f)) << type;
    }
}

TEST(SampleLabelTest, SamplesAgainOnlyWhenTheManagerSimulationOrStepChanges)
{
    auto manager = boost::make_shared<RecordingResultsManager>();
    auto other = boost::make_shared<RecordingResultsManager>();
    manager->show(0, -1);
    other->show(0, -1);
    const auto label = sampleLabel("temperature", Vec3f(1.0f, 2.0f, 0.0f));
    label->setLabelParam("auto_height", false);
    // Adds up both managers, so a sample taken from the wrong one would show up in the count as
    // well.
    const auto samplings = [&] { return manager->points.size() + other->points.size(); };
    boost::shared_ptr<RecordingResultsManager> gone;

    struct Row
    {
        const char* what;
        std::function<void()> frame;
        bool valid;
        // The total since the start of the test, not the number for this row.
        std::size_t samplings;
        std::wstring text;
    };
    // The rows build on one another and cannot be reordered. Attaching the same manager a second
    // time still samples once more, and only from the third time on does the count stand still.
    const std::vector<Row> rows = {
        {"no manager yet", [] {}, false, 0, L""},
        {"first attachment", [&] { label->setSimulationManager(manager); }, true, 1, L"sampled"},
        {"second attachment", [&] { label->setSimulationManager(manager); }, true, 2, L"sampled"},
        {"same manager and step", [&] { label->setSimulationManager(manager); }, true, 2, L"sampled"},
        {"and again", [&] { label->setSimulationManager(manager); }, true, 2, L"sampled"},
        {"another step",
         [&]
         {
             manager->show(0, 3);
             manager->text = L"step 3";
             label->setSimulationManager(manager);
         },
         true, 3, L"step 3"},
        {"same step", [&] { label->setSimulationManager(manager); }, true, 3, L"step 3"},
        {"another simulation",
         [&]
         {
             // The step stays at 3 and the text is unchanged, so the simulation number is the only
             // difference and the count the only sign of a new sample.
             manager->show(1, 3);
             label->setSimulationManager(manager);
         },
         true, 4, L"step 3"},
        {"another manager",
         [&]
         {
             // The other manager shows the same simulation and step as the first, which leaves the
             // manager itself as the only change.
             other->show(1, 3);
             other->text = L"other";
             label->setSimulationManager(other);
         },
         true, 5, L"other"},
        {"a null manager", [&] { label->setSimulationManager({}); }, false, 5, L"other"},
        {"an expired manager",
         [&]
         {
             gone = boost::make_shared<RecordingResultsManager>();
             label->setSimulationManager(gone);
             // The last owner lets go before validate() runs. The label does not keep the manager
             // alive, so it becomes invalid but goes on showing the last text.
             gone.reset();
         },
         false, 5, L"other"},
        {"attached again", [&] { label->setSimulationManager(manager); }, true, 6, L"step 3"},
    };
    for (const Row& row : rows)
    {
        row.frame();
        EXPECT_EQ(label->validate(), row.valid) << row.what;
        EXPECT_EQ(label->isValid(), row.valid) << row.what;
        EXPECT_EQ(samplings(), row.samplings) << row.what;
        EXPECT_EQ(shown(*label), row.text) << row.what;
        EXPECT_EQ(label->getSampleText(), row.text) << row.what;
    }

    // Copies keep the text and sample again only once a manager is attached.
    const boost::shared_ptr<Veltrin::LabelValidator> copy = label->clone();
    auto* clone = dynamic_cast<Veltrin::WorldSampleLabelValidator*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getText(clone->getLabelParams()), L"step 3");
    EXPECT_FALSE(clone->getSimulationManager());
    clone->validate();
    EXPECT_EQ(samplings(), 6u) << "no manager, no sampling";
    // A new text tells a fresh sample apart from the one copied with the label.
    manager->text = L"clone";
    clone->setSimulationManager(manager);
    EXPECT_TRUE(clone->validate());
    EXPECT_EQ(samplings(), 7u);
    EXPECT_EQ(clone->getSampleText(), L"clone");
    Veltrin::WorldSampleLabelValidator assigned(L"assigned");
    assigned.setSimulationManager(other);
    // The source has a manager attached at this point and the target had another, yet neither link
    // is left afterwards; only the text is taken over.
    assigned = *clone;
    EXPECT_FALSE(assigned.getSimulationManager()) << "assignment clears the link";
    EXPECT_EQ(assigned.getSampleText(), L"clone");
}

} // namespace
