// The THERM-XML import step over small documents built in code and over two
// real THERM files: lines, areas with their materials, radiating and U-factor
// surfaces, boundary conditions and their assignment; files that must be
// refused leave the section as it was and say why in the error log.

#include "ImportSection.h"
#include "ThermSamples.h"
#include "ThermTempFile.h"

#include "ProcessLog.h"
#include "geometry/graph2D/algorithm_validator/therm_import/ThermXml.h"
#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace
{

using import_section::Section;
using ThermMaterial = ci::heat_conduction_2d::Material;
using ci::ParameterMap;

using TempFile = import_section::ThermTempFile;

std::string document(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<THERM-XML xmlns=\"http://windows.lbl.gov\">\n" + body +
           "</THERM-XML>\n";
}

// A square polygon from (x0, y0) of side s millimetres, counter-clockwise.
std::string square(int id, const std::string& material, double x0, double y0, double s)
{
    std::ostringstream out;
    out << "<Polygon ID=\"" << id << "\" Material=\"" << material << "\">";
    for (const auto& [x, y] : {std::pair{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}})
        out << "<Point x=\"" << x << "\" y=\"" << y << "\"/>";
    out << "</Polygon>\n";
    return out.str();
}

std::string segment(int polygon, const std::string& bc, double x1, double y1, double x2, double y2,
                    const std::string& extra = "")
{
    std::ostringstream out;
    out << "<BCPolygon PolygonID=\"" << polygon << "\" BC=\"" << bc << "\" " << extra << "><Point x=\"" << x1
        << "\" y=\"" << y1 << "\"/><Point x=\"" << x2 << "\" y=\"" << y2 << "\"/></BCPolygon>\n";
    return out.str();
}

const std::string twoMaterials =
    "<Materials><Material Name=\"Brick\" Type=\"0\" Conductivity=\"0.7\" "
    "Emissivity=\"0.85\" RGBColor=\"0x808080\"/>"
    "<Material Name=\"Air\" Type=\"1\" Conductivity=\"0.03\" RGBColor=\"FF0000\"/>"
    "</Materials>\n";

struct Imported
{
    bool result = false;
    std::string log;
};

Imported import(const Section& section, const std::string& text,
                std::function<void(ci::geometry::ThermImportAlgorithmValidator2D&)> prepare = {})
{
    const TempFile file(text);
    const auto node = section.thermNode(file.path());
    if (prepare)
        prepare(*node);
    const std::size_t before = errorLogText().size();
    Imported imported;
    imported.result = node->validate();
    imported.log = errorLogText().substr(before);
    if (!imported.result)
    {
        EXPECT_NE(imported.log.find(file.narrowPath()), std::string::npos) << imported.log;
    }
    return imported;
}

// What a failed import must leave as it was: the graphs, the global
// parameters it writes and the boundary list.
std::string content(const Section& section)
{
    std::ostringstream out;
    for (const auto* node : section.lines().getNodes())
        out << "n" << node->position.x << "," << node->position.y << ";";
    out << "|" << section.lines().getArches().size();
    for (const auto* cycle : section.areas().getCycles())
        out << "|c" << std::string(cycle->m_strName.begin(), cycle->m_strName.end())
            << cycle->getArches().size();
    for (const auto* arch : section.boundary().getArches())
        out << "|b" << arch->boundaryID;
    for (const char* key : {"flow_direction_hint", "cavities_default_flow_direction", "gravity_direction"})
    {
        int value = -1;
        ci::get_param(key, section.globalParameters(), value);
        out << "|" << key << value;
    }
    out << "|u" << section.globalParameters().count("u_factors");
    out << "|boundaries "
        << validator_graph_test::dictionaryOf(*section.graph)->getValidators("boundaries").size();
    return out.str();
}

ParameterMap boundaryNamed(const Section& section, const std::wstring& name)
{
    for (const auto& entry : validator_graph_test::dictionaryOf(*section.graph)->getValidators("boundaries"))
    {
        const auto node =
            boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(entry.second.lock());
        std::wstring stored;
        if (node && ci::get_param("name", node->getParameterMap(), stored) && stored == name)
            return node->getParameterMap();
    }
    return {};
}

const ci::geometry::AreasGraph2D::cycle_t* cycleAt(const Section& section, double x, double y)
{
    for (const auto* cycle : section.areas().getCycles())
        if (cycle->containsCheckSubcycles(ci::math::vec2<double>(x, y), 1e-9))
            return cycle;
    return nullptr;
}

TEST(ThermImportTest, RefusedFilesLeaveTheSectionAsItWas)
{
    std::string deep;
    for (int i = 0; i < 150; ++i)
        deep += "<a>";
    for (int i = 0; i < 150; ++i)
        deep += "</a>";
    std::string manyPoints = "<Polygons><Polygon ID=\"1\" Material=\"Brick\">";
    for (int i = 0; i < 1000001; ++i)
        manyPoints += "<Point x=\"1\" y=\"2\"/>";
    manyPoints += "</Polygon></Polygons>";
    const std::pair<const char*, std::string> cases[] = {
        {"not XML", "this is no XML"},
        {"another root", "<?xml version=\"1.0\"?><THERM><Polygons/></THERM>"},
        {"coordinate nan", document(twoMaterials + "<Polygons><Polygon ID=\"1\" Material=\"Brick\">"
                                                   "<Point x=\"0\" y=\"0\"/><Point x=\"nan\" y=\"0\"/>"
                                                   "<Point x=\"1\" y=\"1\"/></Polygon></Polygons>")},
        {"coordinate inf",
         document("<Boundaries>" + segment(1, "A", 0, 0, 1, 0, "Emissivity=\"inf\"") + "</Boundaries>")},
        {"conductivity 1e400",
         document("<Materials><Material Name=\"B\" Conductivity=\"1e400\"/></Materials>")},
        {"temperature -inf",
         document("<BoundaryConditions><BoundaryCondition Name=\"A\" Temperature=\"-inf\"/>"
                  "</BoundaryConditions>")},
        {"nested too deep", document(deep)},
        {"too many points", document(manyPoints)},
    };
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        const Section section;
        const std::string before = content(section);
        const Imported imported = import(section, text);
        EXPECT_FALSE(imported.result);
        EXPECT_EQ(content(section), before);
        EXPECT_EQ(std::count(imported.log.begin(), imported.log.end(), '\n'), 1) << imported.log;
    }
}

// Every numeric attribute the import reads, damaged in turn: the file is
// refused, and the log names the attribute, its element's line and the text.
TEST(ThermImportTest, ADamagedNumberIsRefusedWithItsAttributeLineAndText)
{
    const auto detail = [](const std::string& material, const std::string& polygon, const std::string& point,
                           const std::string& segment, const std::string& condition)
    {
        return document(
            "<Materials>\n<Material Name=\"Brick\" Conductivity=\"0.7\" " + material +
            "/>\n</Materials>\n<Polygons>\n<Polygon Material=\"Brick\" " + polygon +
            ">\n<Point x=\"0\" y=\"0\"/>\n<Point x=\"100\" y=\"0\"/>\n<Point " + point +
            "/>\n</Polygon>\n</Polygons>\n<BoundaryConditions>\n<BoundaryCondition Name=\"Out\" " +
            condition + "/>\n</BoundaryConditions>\n<Boundaries>\n<BCPolygon BC=\"Out\" " + segment +
            "><Point x=\"0\" y=\"0\"/><Point x=\"100\" y=\"0\"/></BCPolygon>\n</Boundaries>\n");
    };
    // One element's attributes with the damaged text for @, the others as
    // they are: the material, the polygon, its third point, the segment and
    // the condition, on lines 4, 7, 10, 17 and 14 of the document.
    struct Case
    {
        const char* attribute;
        std::size_t element;
        const char* attributes;
    };
    const Case cases[] = {
        {"Emissivity\" (line 4)", 0, "Emissivity=\"@\""},
        {"Type\" (line 4)", 0, "Type=\"@\""},
        {"ID\" (line 7)", 1, "ID=\"@\""},
        {"x\" (line 10)", 2, "x=\"@\" y=\"100\""},
        {"PolygonID\" (line 17)", 3, "PolygonID=\"@\""},
        {"Emissivity\" (line 17)", 3, "PolygonID=\"1\" Emissivity=\"@\""},
        {"H\" (line 14)", 4, "Temperature=\"0\" H=\"@\""},
        {"RadiationModel\" (line 14)", 4, "RadiationModel=\"@\""},
    };
    {
        const Section section;
        const TempFile sound(detail("Emissivity=\"0.9\"", "ID=\"1\"", "x=\"100\" y=\"100\"",
                                    "PolygonID=\"1\" Emissivity=\"0.9\"", "Temperature=\"0\" H=\"25\""));
        ASSERT_TRUE(section.thermNode(sound.path())->validate()) << "the undamaged detail imports";
    }
    for (const char* damage : {"abc", "nan", "1e999", "12abc", ""})
        for (const Case& c : cases)
        {
            std::string fields[] = {"Emissivity=\"0.9\"", "ID=\"1\"", "x=\"100\" y=\"100\"",
                                    "PolygonID=\"1\" Emissivity=\"0.9\"", "Temperature=\"0\" H=\"25\""};
            std::string& field = fields[c.element];
            field = c.attributes;
            field.replace(field.find('@'), 1, damage);
            const std::string text = detail(fields[0], fields[1], fields[2], fields[3], fields[4]);
            SCOPED_TRACE(std::string(damage) + " in " + c.attribute);
            const Section section;
            const std::string before = content(section);
            const TempFile file(text);
            const auto node = section.thermNode(file.path());
            EXPECT_FALSE(node->validate());
            EXPECT_EQ(content(section), before);
            const std::string& failure = node->getFailure();
            EXPECT_NE(failure.find(std::string("attribute \"") + c.attribute), std::string::npos) << failure;
            if (*damage)
                EXPECT_NE(failure.find(std::string("\"") + damage + "\" is not a"), std::string::npos)
                    << failure;
            else
                EXPECT_NE(failure.find("is empty"), std::string::npos) << failure;
            EXPECT_EQ(ci::geometry::therm_xml::fileRefusal(file.narrowPath()), failure)
                << "the check before an import says the same";
        }
}

TEST(ThermImportTest, AStageThatFailsPutsTheSectionBack)
{
    const std::string text =
        document(twoMaterials + "<Polygons>" + square(1, "Brick", 0, 0, 100) + "</Polygons>" +
                 "<BoundaryConditions><BoundaryCondition Name=\"Out\" Type=\"0\" H=\"25\" Temperature=\"0\"/>"
                 "</BoundaryConditions><Boundaries>" +
                 segment(1, "Out", 0, 0, 100, 0, "UFactorTag=\"Frame\"") + "</Boundaries>");
    for (const char* failingStage : {"Extracting areas", "Extracting boundary", "done"})
    {
        SCOPED_TRACE(failingStage);
        const Section section;
        const std::string before = content(section);
        const Imported imported = import(section, text,
                                         [failingStage](ci::geometry::ThermImportAlgorithmValidator2D& node)
                                         {
                                             node.setStageHook(
                                                 [failingStage](const char* stage)
                                                 {
                                                     if (std::string(stage) == failingStage)
                                                         throw std::bad_alloc();
                                                 });
                                         });
        EXPECT_FALSE(imported.result);
        EXPECT_EQ(content(section), before);
    }
}

TEST(ThermImportTest, PolygonsBecomeLinesAndFilledAreas)
{
    const Section section;
    const std::string text = document(
        twoMaterials + "<Polygons>" + square(1, "Brick 2", 0, 0, 100) + square(2, "Air", 100, 0, 100) +
        "<Polygon ID=\"3\" Material=\"Brick\"><Point x=\"0\" y=\"200\"/><Point x=\"100\"/></Polygon>" +
        "</Polygons>");
    const std::size_t nodesBefore = section.lines().getNodes().size();
    ASSERT_TRUE(import(section, text).result);
    EXPECT_EQ(section.lines().getArches().size(), 4u + 4u + 2u);
    // No snapping: every line has two nodes of its own until the clean-up.
    EXPECT_EQ(section.lines().getNodes().size(), nodesBefore + 2 * (4 + 4 + 2));
    // A point without y lies at y = 0: the two-point polygon runs down to (0.1, 0).
    bool found = false;
    for (const auto* node : section.lines().getNodes())
        found = found || (node->position.x == 0.1 && node->position.y == 0.0);
    EXPECT_TRUE(found);

    const auto* brick = cycleAt(section, 0.05, 0.05);
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->m_strName, L"Brick") << "the prefix serves \"Brick 2\"";
    EXPECT_EQ(brick->m_type, ThermMaterial::Standard);
    EXPECT_EQ(brick->m_conductivity.y, 0.7);
    EXPECT_EQ(brick->m_dEmissivity, 0.85);
    EXPECT_EQ(brick->m_dThickness, 0.05);
    EXPECT_FLOAT_EQ(brick->m_color.x, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(brick->m_color.z, 128.0f / 255.0f);
    const auto* air = cycleAt(section, 0.15, 0.05);
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(air->m_type, ThermMaterial::Cavity);
    EXPECT_EQ(air->m_cavityType, ThermMaterial::Cavity15099Unventilated);
    EXPECT_EQ(air->m_conductivity.z, 0.03);
    EXPECT_EQ(air->m_dEmissivity, 0.9) << "no emissivity given: the default";
    EXPECT_EQ(section.areas().getCycles().size(), 2u) << "a two-point polygon fills nothing";

    for (const auto& [key, value] : {std::pair{"flow_direction_hint", 2},
                                     {"cavities_default_flow_direction", 3},
                                     {"gravity_direction", 4}})
    {
        int stored = -1;
        EXPECT_TRUE(ci::get_param(key, section.globalParameters(), stored));
        EXPECT_EQ(stored, value) << key;
    }
}

TEST(ThermImportTest, MaterialValuesThatMeanNone)
{
    const Section section;
    const std::string text = document(
        "<Materials><Material Name=\"Cavity\" Type=\"1\" Conductivity=\"-1\" EmissivityFront=\"0.7\" "
        "EmissivityBack=\"0.6\"/></Materials><Polygons>" +
        square(1, "Cavity", 0, 0, 10) + "</Polygons>");
    ASSERT_TRUE(import(section, text).result);
    const auto* cavity = cycleAt(section, 0.005, 0.005);
    ASSERT_NE(cavity, nullptr);
    EXPECT_EQ(cavity->m_conductivity.x, ThermMaterial().m_conductivity.x);
    EXPECT_EQ(cavity->m_dEmissivity, 0.7);
}

struct ConditionCase
{
    const char* name;
    const char* attributes;
    std::function<void(const ParameterMap& map, const ParameterMap& flows)> check;
};

// "flow_rate_type" of a new condition.
std::string defaultFlowRateType()
{
    ParameterMap defaults;
    ci::heat_conduction_2d::Boundary::makeDefault(defaults);
    ParameterMap flows;
    ci::get_param("flows", defaults, flows);
    std::string type;
    ci::get_param("flow_rate_type", flows, type);
    return type;
}

TEST(ThermImportTest, BoundaryConditionsTakeTheirThermValues)
{
    const auto resistance = [](const ParameterMap& flows)
    {
        double rs = -1;
        return ci::get_param("surface_resistance", flows, rs) ? rs : -1.0;
    };
    const auto text = [](const ParameterMap& map, const char* key)
    {
        std::string value;
        ci::get_param(key, map, value);
        return value;
    };
    const ConditionCase cases[] = {
        {"adiabatic", "ConvectionFlag=\"0\" FluxFlag=\"1\" HeatFLux=\"0\"",
         [&](const ParameterMap& map, const ParameterMap&) { EXPECT_EQ(text(map, "type"), "adiabatic"); }},
        {"flux 5", "ConvectionFlag=\"0\" FluxFlag=\"1\" HeatFLux=\"5\" Temperature=\"12\"",
         [&](const ParameterMap& map, const ParameterMap& flows)
         {
             EXPECT_NE(text(map, "type"), "adiabatic");
             EXPECT_EQ(text(map, "air_temperature_type"), "fixed");
             double t = 0;
             EXPECT_TRUE(ci::get_param("air_temperature", flows, t));
             EXPECT_EQ(t, 12.0);
         }},
        {"model 2", "H=\"7.7\" RadiationModel=\"2\" Hr=\"5.0\"",
         [&](const ParameterMap&, const ParameterMap& flows)
         { EXPECT_NEAR(resistance(flows), 1 / 12.7, 1e-12); }},
        {"model 2 without Hr", "H=\"7.7\" RadiationModel=\"2\" Hr=\"-431602080\"",
         [&](const ParameterMap&, const ParameterMap& flows)
         { EXPECT_NEAR(resistance(flows), 1 / 7.7, 1e-12); }},
        {"model 0, H 0", "H=\"0\" RadiationModel=\"0\"",
         [&](const ParameterMap&, const ParameterMap& flows)
         {
             // Nothing written: the default condition's resistance stays.
             ParameterMap defaults;
             ci::heat_conduction_2d::Boundary::makeDefault(defaults);
             ParameterMap defaultFlows;
             ci::get_param("flows", defaults, defaultFlows);
             EXPECT_EQ(resistance(flows), resistance(defaultFlows));
             EXPECT_EQ(text(flows, "flow_rate_type"), "detailed_radiation");
         }},
        {"model 1", "H=\"26\" RadiationModel=\"1\" Hr=\"-431602080\"",
         [&](const ParameterMap&, const ParameterMap& flows)
         {
             EXPECT_NEAR(resistance(flows), 1 / 26.0, 1e-12);
             EXPECT_EQ(text(flows, "flow_rate_type"), "blackbody_radiation");
         }},
        {"model 1, radiation on", "H=\"26\" RadiationModel=\"1\" RadiationFlag=\"1\"",
         [&](const ParameterMap&, const ParameterMap& flows)
         { EXPECT_EQ(text(flows, "flow_rate_type"), "blackbody_radiation"); }},
        // Radiation switched off: no radiation model and no radiative coefficient, whatever the
        // model says.
        {"model 1, radiation off", "H=\"26\" RadiationModel=\"1\" RadiationFlag=\"0\"",
         [&](const ParameterMap&, const ParameterMap& flows)
         {
             EXPECT_NEAR(resistance(flows), 1 / 26.0, 1e-12);
             EXPECT_EQ(text(flows, "flow_rate_type"), defaultFlowRateType());
         }},
        {"model 3, radiation off", "H=\"7.7\" RadiationModel=\"3\" RadiationFlag=\"0\"",
         [&](const ParameterMap&, const ParameterMap& flows)
         { EXPECT_EQ(text(flows, "flow_rate_type"), defaultFlowRateType()); }},
        {"model 2, radiation off", "H=\"7.7\" RadiationModel=\"2\" Hr=\"5.0\" RadiationFlag=\"0\"",
         [&](const ParameterMap&, const ParameterMap& flows)
         { EXPECT_NEAR(resistance(flows), 1 / 7.7, 1e-12); }},
    };
    for (const ConditionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Section section;
        ASSERT_TRUE(
            import(section, document(std::string("<BoundaryConditions><BoundaryCondition Name=\"C\" ") +
                                     c.attributes + "/></BoundaryConditions>"))
                .result);
        const ParameterMap map = boundaryNamed(section, L"C");
        ASSERT_FALSE(map.empty());
        ParameterMap flows;
        ci::get_param("flows", map, flows);
        c.check(map, flows);
    }
}

TEST(ThermImportTest, SegmentsAssignConditionsAndSurfaces)
{
    const Section section;
    const std::string text = document(
        twoMaterials + "<Polygons>" + square(1, "Brick", 0, 0, 100) + "</Polygons>" +
        "<BoundaryConditions><BoundaryCondition Name=\"Out\" Type=\"0\" H=\"25\"/>"
        "<BoundaryCondition Name=\"In\" Type=\"1\" H=\"7.7\"/><BoundaryCondition Name=\"In\" H=\"8\"/>"
        "<BoundaryCondition Name=\"Skipped\" Type=\"7\"/></BoundaryConditions><Boundaries>" +
        segment(1, "Out", 0, 0, 100, 0, "UFactorTag=\"Frame\" Emissivity=\"0.9\"") +
        segment(1, "In", 100, 100, 100, 0, "UFactorTag=\"Edge\" Emissivity=\"-1\"") +
        segment(1, "Skipped", 100, 100, 0, 100, "UFactorTag=\"Frame\"") + "</Boundaries>");
    ASSERT_TRUE(import(section, text).result);
    EXPECT_TRUE(boundaryNamed(section, L"Skipped").empty());
    int out = -1;
    ASSERT_TRUE(ci::get_param("id", boundaryNamed(section, L"Out"), out));
    std::map<std::pair<double, double>, int> ids;
    for (const auto* arch : section.boundary().getArches())
        ids[{std::round((arch->v1.x + arch->v2.x) * 500), std::round((arch->v1.y + arch->v2.y) * 500)}] =
            arch->boundaryID;
    EXPECT_EQ((ids[{50, 0}]), out);
    // The later of the two "In" conditions takes the reversed segment.
    int laterIn = -1;
    const auto boundaries = validator_graph_test::dictionaryOf(*section.graph)->getValidators("boundaries");
    for (const auto& entry : boundaries)
    {
        const auto node =
            boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(entry.second.lock());
        std::wstring name;
        int id = -1;
        if (node && ci::get_param("name", node->getParameterMap(), name) && name == L"In" &&
            ci::get_param("id", node->getParameterMap(), id))
            laterIn = std::max(laterIn, id);
    }
    EXPECT_EQ((ids[{100, 50}]), laterIn);
    EXPECT_EQ((ids[{50, 100}]), -1);

    // Surfaces on the areas arches: red radiating copy tagged 0, green tagged 1, green tagged 0.
    std::map<std::pair<double, double>, const ThermMaterial*> materials;
    for (const auto* arch : section.areas().getArches())
        materials[{std::round((arch->v1.x + arch->v2.x) * 500),
                   std::round((arch->v1.y + arch->v2.y) * 500)}] = arch->material.get();
    const ThermMaterial* bottom = materials[{50, 0}];
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->m_dEmissivity, 0.9);
    EXPECT_EQ(bottom->m_color.x, 1.0f);
    EXPECT_EQ(bottom->m_iUFactorSurface, 0);
    const ThermMaterial* right = materials[{100, 50}];
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->m_color.y, 0.5f) << "emissivity -1 marks no radiating surface";
    EXPECT_EQ(right->m_iUFactorSurface, 1);
    ASSERT_NE((materials[{50, 100}]), nullptr);
    EXPECT_EQ((materials[{50, 100}]->m_iUFactorSurface), 0);

    ParameterMap uFactors;
    ASSERT_TRUE(ci::get_param("u_factors", section.globalParameters(), uFactors));
    ParameterMap surfaces;
    ASSERT_TRUE(ci::get_param("u_factors", uFactors, surfaces));
    for (const auto& [key, name] : {std::pair{"u_factors 1", L"Frame"}, {"u_factors 2", L"Edge"}})
    {
        ParameterMap surface;
        ASSERT_TRUE(ci::get_param(key, surfaces, surface)) << key;
        std::wstring stored;
        EXPECT_TRUE(ci::get_param("name", surface, stored));
        EXPECT_EQ(stored, name);
    }
}

// Boundary arches per condition name, and areas arches per segment material
// kind, counted over the imported section.
std::map<std::wstring, int> archesByCondition(const Section& section)
{
    std::map<int, std::wstring> names;
    for (const auto& entry : validator_graph_test::dictionaryOf(*section.graph)->getValidators("boundaries"))
    {
        const auto node =
            boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(entry.second.lock());
        std::wstring name;
        int id = -1;
        if (node && ci::get_param("name", node->getParameterMap(), name) &&
            ci::get_param("id", node->getParameterMap(), id))
            names[id] = name;
    }
    std::map<std::wstring, int> counts;
    for (const auto* arch : section.boundary().getArches())
        if (arch->boundaryID >= 0)
            ++counts[names[arch->boundaryID]];
    return counts;
}

struct SurfaceCounts
{
    int radiating = 0;
    std::map<int, int> byUFactorSurface;
};

SurfaceCounts surfaces(const Section& section)
{
    SurfaceCounts counts;
    for (const auto* arch : section.areas().getArches())
    {
        const ThermMaterial* m = arch->material.get();
        if (m == nullptr)
            continue;
        if (m->m_color.x == 1.0f && m->m_color.y == 0.0f)
            ++counts.radiating;
        if (m->m_iUFactorSurface >= 0)
            ++counts.byUFactorSurface[m->m_iUFactorSurface];
    }
    return counts;
}

bool hasNodeAt(const Section& section, double x, double y)
{
    for (const auto* node : section.lines().getNodes())
        if (std::abs(node->position.x - x) < 1e-12 && std::abs(node->position.y - y) < 1e-12)
            return true;
    return false;
}

// Every node of the construction lines within the box, widened by tolerance.
void expectLinesWithin(const Section& section, const ci::math::vec2<double>& min,
                       const ci::math::vec2<double>& max, double tolerance)
{
    for (const auto* node : section.lines().getNodes())
    {
        EXPECT_GE(node->position.x, min.x - tolerance);
        EXPECT_LE(node->position.x, max.x + tolerance);
        EXPECT_GE(node->position.y, min.y - tolerance);
        EXPECT_LE(node->position.y, max.y + tolerance);
    }
}

// Expected values read from the files with Python's xml.etree.ElementTree.
TEST(ThermImportTest, CmaExampleImportsAsTheFileHolds)
{
    const Section section;
    ASSERT_TRUE(import(section, import_section::thermSample("cma_example.thmx")).result);
    ASSERT_EQ(section.areas().getCycles().size(), 5u);
    expectLinesWithin(section, {0.2183, -0.2902}, {0.3198, -0.0873}, 1e-4);
    std::map<std::wstring, double> conductivities;
    for (const auto* cycle : section.areas().getCycles())
    {
        conductivities[cycle->m_strName] = cycle->m_conductivity.x;
        EXPECT_EQ(cycle->m_dEmissivity, 0.9) << "from EmissivityFront";
    }
    EXPECT_EQ(conductivities, (std::map<std::wstring, double>{{L"CMAGlazing_Glass_0", 1.0},
                                                              {L"CMAGlazing_Glass_1", 1.0},
                                                              {L"CMAGlazing_Gap_0", 0.006684},
                                                              {L"Test2:_CMASpacer_", 0.01},
                                                              {L"Insulation Fiberboard", 0.05}}));
    const auto rs = [&](const wchar_t* name)
    {
        ParameterMap flows;
        ci::get_param("flows", boundaryNamed(section, name), flows);
        double value = -1;
        ci::get_param("surface_resistance", flows, value);
        return value;
    };
    EXPECT_NEAR(rs(L"Interior (20 tilt) Aluminum Frame (convection only)"), 1 / 4.65, 1e-12);
    EXPECT_NEAR(rs(L"Test2:CMAGlazing (ID:0) U-factor Inside Film"), 1 / 1.854252, 1e-12);
    EXPECT_NEAR(rs(L"NFRC 100-2010 Exterior"), 1 / 26.0, 1e-12);
    std::string type;
    ci::get_param("type", boundaryNamed(section, L"Adiabatic"), type);
    EXPECT_EQ(type, "adiabatic");

    std::map<int, int> archesById;
    for (const auto* arch : section.boundary().getArches())
        if (arch->boundaryID >= 0)
            ++archesById[arch->boundaryID];
    int assigned = 0;
    for (const auto& entry : archesById)
        assigned += entry.second;
    EXPECT_EQ(assigned, 11) << "one arch per segment";
    EXPECT_EQ(archesByCondition(section),
              (std::map<std::wstring, int>{{L"Adiabatic", 4},
                                           {L"Interior (20 tilt) Aluminum Frame (convection only)", 2},
                                           {L"Test2:CMAGlazing (ID:0) U-factor Inside Film", 2},
                                           {L"NFRC 100-2010 Exterior", 3}}));
    const SurfaceCounts counts = surfaces(section);
    EXPECT_EQ(counts.radiating, 7) << "emissivities 0.9 and 0.84; the four -1 radiate to nothing";
    EXPECT_EQ(counts.byUFactorSurface, (std::map<int, int>{{0, 2}, {1, 1}})) << "Frame twice, Edge once";
    EXPECT_TRUE(hasNodeAt(section, 0.25, -0.25)) << "polygon 1 starts there";
}

TEST(ThermImportTest, CS03ImportsAsTheFileHolds)
{
    const Section section;
    ASSERT_TRUE(import(section, import_section::thermSample("CS03.thmx")).result);
    ASSERT_EQ(section.areas().getCycles().size(), 99u);
    expectLinesWithin(section, {0.239980011, -0.286931824}, {0.260019989, -0.004011972}, 1e-9);
    // Per material: its polygon count, and the seed of its first polygon
    // (1e-4 m left of the middle of the first edge), which lies in that
    // polygon and in no other of the file's 99.
    struct MaterialCase
    {
        const wchar_t* name;
        int polygons;
        ci::math::vec2<double> seed;
    };
    const MaterialCase materials[] = {
        {L"CS03:CS03_glueline.txt", 44, {0.248094818, -0.029631977}},
        {L"CS03:CS03_White.txt", 44, {0.246045713, -0.029582394}},
        {L"Frame Cavity NFRC 100_Cavity_267", 1, {0.243285832, -0.023159216}},
        {L"Frame Cavity NFRC 100_Cavity_242", 1, {0.243285832, -0.048879200}},
        {L"Frame Cavity NFRC 100_Cavity_217", 1, {0.243285832, -0.074599186}},
        {L"Frame Cavity NFRC 100_Cavity_192", 1, {0.243285832, -0.100319172}},
        {L"Frame Cavity NFRC 100_Cavity_167", 1, {0.243285832, -0.126039161}},
        {L"Frame Cavity NFRC 100_Cavity_142", 1, {0.243285832, -0.151759151}},
        {L"Frame Cavity NFRC 100_Cavity_117", 1, {0.243285832, -0.177479137}},
        {L"Frame Cavity NFRC 100_Cavity_92", 1, {0.243285832, -0.203199123}},
        {L"Frame Cavity NFRC 100_Cavity_67", 1, {0.243285832, -0.228919109}},
        {L"Frame Cavity NFRC 100_Cavity_40", 1, {0.243285832, -0.254639087}},
        {L"Frame Cavity NFRC 100_Cavity_17", 1, {0.243285832, -0.280359081}},
    };
    std::map<std::wstring, int> regionsByMaterial;
    for (const auto* cycle : section.areas().getCycles())
        ++regionsByMaterial[cycle->m_strName];
    EXPECT_EQ(regionsByMaterial.size(), std::size(materials));
    for (const MaterialCase& material : materials)
    {
        SCOPED_TRACE(std::string(material.name, material.name + std::wcslen(material.name)));
        EXPECT_EQ(regionsByMaterial[material.name], material.polygons);
        std::vector<const ThermMaterial*> holding;
        for (const auto* cycle : section.areas().getCycles())
            if (cycle->containsCheckSubcycles(material.seed, 1e-9))
                holding.push_back(cycle);
        ASSERT_EQ(holding.size(), 1u) << "the seed lies in one region only";
        EXPECT_EQ(holding[0]->m_strName, material.name);
    }
    for (const auto* cycle : section.areas().getCycles())
        if (cycle->m_strName == L"CS03:CS03_glueline.txt" || cycle->m_strName == L"CS03:CS03_White.txt")
        {
            EXPECT_EQ(cycle->m_type, ThermMaterial::Standard);
            EXPECT_DOUBLE_EQ(cycle->m_conductivity.x, 0.12);
            EXPECT_DOUBLE_EQ(cycle->m_dEmissivity,
                             cycle->m_strName == L"CS03:CS03_White.txt" ? 0.69292 : 0.77741)
                << "from EmissivityFront";
        }
    int cavities = 0;
    for (const auto* cycle : section.areas().getCycles())
        if (cycle->m_type == ThermMaterial::Cavity)
        {
            ++cavities;
            EXPECT_EQ(cycle->m_cavityType, ThermMaterial::Cavity15099Unventilated);
            EXPECT_EQ(cycle->m_conductivity.x, ThermMaterial().m_conductivity.x);
        }
    EXPECT_EQ(cavities, 11);
    EXPECT_TRUE(boundaryNamed(section, L"Frame Cavity Surface").empty());
    int assigned = 0;
    for (const auto* arch : section.boundary().getArches())
        assigned += arch->boundaryID >= 0 ? 1 : 0;
    EXPECT_EQ(assigned, 48);
    EXPECT_EQ(archesByCondition(section),
              (std::map<std::wstring, int>{{L"ShadeOutE", 22}, {L"ShadeInE", 22}, {L"Adiabatic", 4}}));
    EXPECT_EQ(surfaces(section).byUFactorSurface, (std::map<int, int>{{0, 22}})) << "one surface, Edge";
    EXPECT_TRUE(hasNodeAt(section, 0.25, -0.029531977)) << "polygon 275 starts there";
}

TEST(ThermImportTest, StepsAreReportedAsDeclared)
{
    const Section section;
    const TempFile file(document(twoMaterials));
    const auto node = section.thermNode(file.path());
    std::vector<std::pair<int, std::wstring>> steps;
    node->setStepNotifier([&steps](int n, const std::wstring& text) { steps.emplace_back(n, text); });
    EXPECT_EQ(node->getRequiredSteps(), 5);
    ASSERT_TRUE(node->validate());
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0], (std::pair<int, std::wstring>{0, L"Loading Therm project"}));
    int total = 0;
    for (const auto& step : steps)
        total += step.first;
    EXPECT_EQ(total, 4);
    EXPECT_EQ(steps[4].second, L"Extracting boundary");
}

} // namespace
