// The output parameters of a section element, its result records and its
// output descriptors.

#include "SectionElementDescriptors.h"
#include "SectionElementOutput.h"

#include "StringUtils.h"
#include "Translation.h"
#include "heat_conduction_2d/SectionElement.h"
#include "image/ImageLibrary.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace section_element_output_test
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using Colour = ci::math::vec4<float>;

boost::shared_ptr<hc::SectionElement> element(bool doubleLength = false)
{
    auto e = boost::make_shared<hc::SectionElement>();
    e->setV1({0.0, 0.0}, 0);
    e->setV2({0.0, 2.0}, 0);
    e->m_width = 0.5;
    ParameterMap map = e->m_parameterMap;
    map["double_length"] = doubleLength;
    e->setParameterMap(map);
    return e;
}

hc::Material materialOf(hc::Material::Type type, const wchar_t* name)
{
    hc::Material m;
    m.m_type = type;
    m.m_strName = name;
    m.m_color = {0.5f, 0.25f, 0.125f, 1.0f};
    return m;
}

const std::vector<ParameterMap> kBoundaries{
    ParameterMap{{"name", std::wstring(L"Inside")}, {"color", Colour(1.0f, 0.0f, 0.0f, 1.0f)}},
    ParameterMap{{"name", std::wstring(L"Outside")}, {"color", Colour(0.0f, 0.0f, 1.0f, 1.0f)}}};

struct Cut
{
    std::vector<std::wstring> names{L"Inside", L"Brick", L"Wool", L"Outside"};
    std::vector<double> thicknesses{0.0, 0.2, 0.1, 0.0};
    std::vector<double> resistances{0.13, 0.25, 2.5, 0.04};
    std::vector<double> glaser{0.25, 0.25, 2.5, 0.04};
    std::vector<double> mu{0.0, 10.0, 1.0, 0.0};
    std::vector<hc::Material> materials{materialOf(static_cast<hc::Material::Type>(10), L""),
                                        materialOf(hc::Material::Standard, L"Brick"),
                                        materialOf(hc::Material::Cavity, L"Wool"),
                                        materialOf(static_cast<hc::Material::Type>(10), L"")};
};

ParameterMap outputOf(const boost::shared_ptr<hc::SectionElement>& e, int configuration, const Cut& cut,
                      bool glaserCut = false, int first = 0, int last = 1,
                      const ci::image::ImageLibrary* images = nullptr)
{
    std::vector<double> perLength{0.8, 0.9};
    perLength.resize(static_cast<std::size_t>(e->getNumLengths()));
    ParameterMap out;
    hc::generateSectionElementParams<double>(e, kBoundaries, configuration, glaserCut, 2.92, first, last, cut.names,
                                             cut.thicknesses, cut.resistances, cut.glaser, cut.mu, cut.materials,
                                             perLength, 0.4, images, hc::Material::FlowHorizontal, out);
    return out;
}

std::set<std::string> keysOf(const ParameterMap& map)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : map)
        keys.insert(key);
    return keys;
}

TEST(SectionElementParamsTest, KeySetsByConfigurationAndLengths)
{
    const Cut cut;
    const std::set<std::string> always{"env_conf",         "10077_insulation_panel", "start_boundary",
                                       "start_boundary_name", "end_boundary",        "end_boundary_name",
                                       "section"};
    const std::set<std::string> psiSets{"length_internal", "length_external", "l2d_internal", "l2d_external"};
    std::set<std::string> single = always;
    single.insert({"width", "section_width", "r", "u", "length", "l2d", "psi"});
    single.insert(psiSets.begin(), psiSets.end());
    std::set<std::string> twice = always;
    twice.insert({"width", "section_width", "r", "u", "length_0", "l2d_0", "length_1", "l2d_1", "psi"});
    twice.insert(psiSets.begin(), psiSets.end());

    EXPECT_EQ(keysOf(outputOf(element(), 2, cut)), always);
    EXPECT_EQ(keysOf(outputOf(element(), 1, cut)), single);
    EXPECT_EQ(keysOf(outputOf(element(), 0, cut)), single);
    EXPECT_EQ(keysOf(outputOf(element(true), 3, cut)), twice);

    const ParameterMap out = outputOf(element(true), 1, cut);
    EXPECT_DOUBLE_EQ(ci::dparam("width", out), 0.5);
    EXPECT_DOUBLE_EQ(ci::dparam("section_width", out), 0.3);
    EXPECT_DOUBLE_EQ(ci::dparam("r", out), 2.92);
    EXPECT_DOUBLE_EQ(ci::dparam("u", out), 0.4);
    EXPECT_DOUBLE_EQ(ci::dparam("l2d_1", out), 0.9);
    EXPECT_DOUBLE_EQ(ci::dparam("length_0", out), 2.0);
    EXPECT_EQ(ci::dparam("psi", out), 0.0);
    EXPECT_EQ(boost::any_cast<std::string>(out.at("env_conf")), "auto");

    Cut none;
    none.names.clear();
    none.thicknesses.clear();
    none.materials.clear();
    EXPECT_EQ(outputOf(element(), 1, none).count("section"), 0u);
}

// An element of length 0 2.0 m long and, when double, length 1 1.5 m, with
// "psi_lengths" `marker` (none when empty).
boost::shared_ptr<hc::SectionElement> markedElement(const char* marker, bool doubleLength)
{
    auto e = element(doubleLength);
    if (doubleLength)
        e->setV2({0.0, 1.5}, 1);
    if (*marker)
    {
        ParameterMap map = e->m_parameterMap;
        map["psi_lengths"] = std::string(marker);
        e->setParameterMap(map);
    }
    return e;
}

// The lengths of ψ's two reference systems, by the element's "psi_lengths": a
// double length's pair (length 0 is 2.0 m with U·l 0.8, length 1 1.5 m with
// 0.9), a single length (2.0 m, 0.8) in both sets unless it is marked for one.
// The indexed keys and the marker stay as they were for older scripts.
TEST(SectionElementParamsTest, InternalAndExternalLengthsFollowTheElementsMarker)
{
    struct Case
    {
        const char* marker;
        bool doubleLength;
        double lengthInternal, lengthExternal, l2dInternal, l2dExternal;
    };
    const std::vector<Case> cases{
        {"", true, 2.0, 1.5, 0.8, 0.9},        {"int_ext", true, 2.0, 1.5, 0.8, 0.9},
        {"ext_int", true, 1.5, 2.0, 0.9, 0.8}, {"", false, 2.0, 2.0, 0.8, 0.8},
        {"int", false, 2.0, 0.0, 0.8, 0.0},    {"ext", false, 0.0, 2.0, 0.0, 0.8},
    };
    const Cut cut;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.marker << "\" " << (c.doubleLength ? "double" : "single"));
        const auto e = markedElement(c.marker, c.doubleLength);
        const ParameterMap out = outputOf(e, 1, cut);
        EXPECT_DOUBLE_EQ(ci::dparam("length_internal", out), c.lengthInternal);
        EXPECT_DOUBLE_EQ(ci::dparam("length_external", out), c.lengthExternal);
        EXPECT_DOUBLE_EQ(ci::dparam("l2d_internal", out), c.l2dInternal);
        EXPECT_DOUBLE_EQ(ci::dparam("l2d_external", out), c.l2dExternal);
        if (c.doubleLength)
        {
            EXPECT_DOUBLE_EQ(ci::dparam("length_0", out), 2.0);
            EXPECT_DOUBLE_EQ(ci::dparam("length_1", out), 1.5);
            EXPECT_DOUBLE_EQ(ci::dparam("l2d_0", out), 0.8);
            EXPECT_DOUBLE_EQ(ci::dparam("l2d_1", out), 0.9);
        }
        else
        {
            EXPECT_DOUBLE_EQ(ci::dparam("length", out), 2.0);
            EXPECT_DOUBLE_EQ(ci::dparam("l2d", out), 0.8);
        }
        EXPECT_EQ(out.count("psi_lengths"), *c.marker ? 1u : 0u);
    }

    // A section line that crosses nothing loses every U·l, the paired ones too.
    ParameterMap uncrossed = outputOf(element(true), 1, cut);
    hc::markUncrossedSectionLine(L"warning", true, uncrossed);
    EXPECT_EQ(uncrossed.count("l2d_internal") + uncrossed.count("l2d_external"), 0u);
    EXPECT_EQ(uncrossed.count("length_internal") + uncrossed.count("length_external"), 2u);
}

TEST(SectionElementParamsTest, InsulationPanelFlag)
{
    struct Case
    {
        std::string type;
        std::vector<hc::Material::Type> materials;
        bool expected;
    };
    const std::vector<Case> cases{
        {"default", {hc::Material::Insulation10077, hc::Material::Gas}, true},
        {"default", {hc::Material::Insulation10077, hc::Material::Gas, hc::Material::Standard}, false},
        {"", {hc::Material::Insulation10077}, true},
        {"default", {hc::Material::Gas}, false},
        {"10077_insulation_glazing", {hc::Material::Standard}, true},
        {"10077_frame", {hc::Material::Insulation10077}, false},
    };
    for (const Case& c : cases)
    {
        auto e = element();
        if (!c.type.empty())
            e->m_parameterMap["type"] = c.type;
        else
            e->m_parameterMap.erase("type");
        Cut cut;
        cut.materials.clear();
        for (const auto t : c.materials)
            cut.materials.push_back(materialOf(t, L"m"));
        cut.names.assign(cut.materials.size(), L"m");
        cut.thicknesses.assign(cut.materials.size(), 0.1);
        cut.mu.assign(cut.materials.size(), 1.0);
        cut.resistances.assign(cut.materials.size(), 0.1);
        EXPECT_EQ(boost::any_cast<bool>(outputOf(e, 1, cut).at("10077_insulation_panel")), c.expected) << c.type;
    }
}

TEST(SectionElementParamsTest, BoundaryNamesAndRowColours)
{
    const Cut cut;
    const ParameterMap invalid = outputOf(element(), 1, cut, true, 5, -1);
    EXPECT_EQ(boost::any_cast<std::wstring>(invalid.at("start_boundary_name")), L"-");
    EXPECT_EQ(boost::any_cast<std::wstring>(invalid.at("end_boundary_name")), L"-");
    EXPECT_EQ(boost::any_cast<int>(invalid.at("start_boundary")), 5);
    const auto& invalidRows = boost::any_cast<const std::vector<boost::any>&>(invalid.at("section"));
    EXPECT_TRUE(boost::any_cast<Colour>(boost::any_cast<const ParameterMap&>(invalidRows[0]).at("color")) ==
                Colour(0.0f, 0.0f, 0.0f, 0.0f));

    const ParameterMap out = outputOf(element(), 1, cut, true);
    EXPECT_EQ(boost::any_cast<std::wstring>(out.at("start_boundary_name")), L"Inside");
    EXPECT_EQ(boost::any_cast<std::wstring>(out.at("end_boundary_name")), L"Outside");
    const auto& rows = boost::any_cast<const std::vector<boost::any>&>(out.at("section"));
    ASSERT_EQ(rows.size(), 4u);
    const auto row = [&](std::size_t i) { return boost::any_cast<const ParameterMap&>(rows[i]); };
    EXPECT_TRUE(boost::any_cast<Colour>(row(0).at("color")) == Colour(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(boost::any_cast<Colour>(row(3).at("color")) == Colour(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(row(1).count("color"), 0u) << "no image library";
    EXPECT_EQ(boost::any_cast<std::wstring>(row(1).at("name")), L"Brick");
    EXPECT_DOUBLE_EQ(ci::dparam("thickness", row(1)), 0.2);
    EXPECT_DOUBLE_EQ(ci::dparam("r", row(2)), 2.5);
    EXPECT_DOUBLE_EQ(ci::dparam("r_g", row(0)), 0.25);
    EXPECT_DOUBLE_EQ(ci::dparam("sd", row(1)), 2.0);
    EXPECT_DOUBLE_EQ(ci::dparam("sd", row(2)), 0.01) << "a cavity";

    const ci::image::ImageLibrary images;
    const ParameterMap coloured = outputOf(element(), 1, cut, false, 0, 1, &images);
    const auto& colouredRows = boost::any_cast<const std::vector<boost::any>&>(coloured.at("section"));
    const auto& brick = boost::any_cast<const ParameterMap&>(colouredRows[1]);
    EXPECT_TRUE(boost::any_cast<Colour>(brick.at("color")) == Colour(0.5f, 0.25f, 0.125f, 1.0f));
    EXPECT_EQ(brick.count("r_g"), 0u) << "no Glaser cut";
}

TEST(SectionElementRecordsTest, EveryKindGetsItsFields)
{
    const Cut cut;
    const std::vector<std::pair<double, double>> intervals{{0.0, 0.0}, {0.0, 0.2}, {0.2, 0.3}, {0.3, 0.3}};
    const auto e = element();
    const auto init = [&](const ParameterMap& parameters, const boost::shared_ptr<hc::SectionElementResultsInput>& r)
    {
        hc::initSectionElementAnalysisResults<double>(e, parameters, 0, 1, cut.thicknesses, intervals,
                                                      cut.resistances, cut.mu, cut.materials, nullptr,
                                                      hc::Material::FlowHorizontal, r);
    };

    auto monthly = boost::make_shared<hc::SectionElementResultsInputGlaser13788>();
    init(ParameterMap{{"print_month", std::string("worst")}, {"label_type", std::string("pressure")}}, monthly);
    EXPECT_EQ(monthly->print_month, -2);
    EXPECT_EQ(monthly->label_type, hc::GlaserLabelPressure);
    EXPECT_EQ(monthly->print_size, ci::math::vec2<int>(500, 250));
    EXPECT_EQ(monthly->precision, "medium");
    EXPECT_EQ(monthly->start_boundary, 0);
    EXPECT_EQ(monthly->end_boundary, 1);
    EXPECT_EQ(monthly->thicknesses, cut.thicknesses);
    EXPECT_EQ(monthly->original_thicknesses, cut.thicknesses);
    EXPECT_EQ(monthly->extremities, intervals);
    EXPECT_EQ(monthly->vapour_diffusions, cut.mu);
    EXPECT_EQ(monthly->materials_params.size(), 4u);
    hc::SectionElement::Point v3, v4;
    e->getV3(v3);
    e->getV4(v4);
    EXPECT_TRUE(monthly->start == v3);
    EXPECT_TRUE(monthly->end == v4);
    EXPECT_TRUE(monthly->start1 == e->getV1(0));
    EXPECT_TRUE(monthly->end1 == e->getV2(0));
    init(ParameterMap{{"print_month", std::string("march")}, {"print_size", ci::math::vec2<float>(640.7f, 320.2f)},
                      {"precision", std::string("high")}},
         monthly);
    EXPECT_EQ(monthly->print_month, 2);
    EXPECT_EQ(monthly->print_size, ci::math::vec2<int>(640, 320));
    EXPECT_EQ(monthly->precision, "high");

    auto simulation = boost::make_shared<hc::SectionElementResultsInputGlaserSimulation>();
    simulation->start_time = 5.0;
    init(ParameterMap{{"condensation_unit", std::string("kg_m2")}, {"time_period", 3600.0}}, simulation);
    EXPECT_EQ(simulation->condensation_unit, L"kg/m²");
    EXPECT_EQ(simulation->start_time, 0.0);
    EXPECT_EQ(simulation->end_time, 3600.0);

    auto sample = boost::make_shared<hc::SectionElementResultsInputSample>();
    init(ParameterMap{}, sample);
    EXPECT_EQ(sample->projection_type, "along_section");
    init(ParameterMap{{"projection_type", std::string("along_end_border")}}, sample);
    EXPECT_EQ(sample->projection_type, "along_end_border");
    init(ParameterMap{{"projection_type", std::string("along_start_border")}}, monthly);
    EXPECT_EQ(monthly->projection_type, "along_start_border") << "the projection type is set last, for every kind";
}

// --- output descriptors ---

std::vector<std::string> binds(const ParameterMap& descriptor, const char* key = "parameter_map")
{
    std::vector<std::string> out;
    for (const auto& d : boost::any_cast<const std::vector<ParameterMap>&>(descriptor.at(key)))
        out.push_back(boost::any_cast<std::string>(d.at("bind")));
    return out;
}

const ParameterMap& row(const ParameterMap& descriptor, const std::string& bind)
{
    for (const auto& d : boost::any_cast<const std::vector<ParameterMap>&>(descriptor.at("parameter_map")))
        if (boost::any_cast<std::string>(d.at("bind")) == bind)
            return d;
    throw std::runtime_error("no row " + bind);
}

std::wstring nameOf(const ParameterMap& d)
{
    return boost::any_cast<std::wstring>(d.at("name"));
}

TEST(SectionElementDescriptorsTest, ElementListForEveryCombination)
{
    using Binds = std::vector<std::string>;
    const Binds ends{"start_boundary_name", "end_boundary_name", "section"};
    struct Case
    {
        bool includeResults, autoU, glaser;
        Binds expected;
    };
    const std::vector<Case> cases{
        {false, false, false, {}},
        {false, false, true, ends},
        {false, true, false, ends},
        {false, true, true, ends},
        {true, true, false, {"length", "l2d", "u", "r", "psi", "separator_0", "start_boundary_name",
                             "end_boundary_name", "section"}},
        {true, true, true, {"length", "l2d", "u", "r", "psi", "separator_0", "start_boundary_name",
                            "end_boundary_name", "section"}},
        {true, false, true, {"length", "l2d", "u", "psi", "separator_0", "start_boundary_name", "end_boundary_name",
                             "section"}},
        {true, false, false, {"length", "l2d", "u", "psi", "separator_0"}},
    };
    for (const Case& c : cases)
    {
        auto e = element();
        e->m_parameterMap["auto_u"] = c.autoU;
        const ParameterMap d = hc::getBridgeSectionElementOutDescriptors(e, c.includeResults, c.glaser);
        EXPECT_EQ(binds(d), c.expected) << c.includeResults << c.autoU << c.glaser;
        EXPECT_EQ(boost::any_cast<std::string>(d.at("bind")), "element");
        EXPECT_EQ(boost::any_cast<std::string>(d.at("__descriptor_name__")), "__element__");
        EXPECT_EQ(boost::any_cast<std::string>(d.at("parameter_map_style")), "tabbed");
        if (c.includeResults)
        {
            EXPECT_EQ(nameOf(row(d, "u")), c.autoU ? L"U" : L"U*");
        }
        if (!c.expected.empty() && c.expected.back() == "section")
        {
            const Binds withGlaser{"name", "thickness", "r", "r_g", "sd", "color"};
            const Binds without{"name", "thickness", "r", "sd", "color"};
            EXPECT_EQ(binds(row(d, "section"), "grid_cols"), c.glaser ? withGlaser : without);
        }
    }
}

TEST(SectionElementDescriptorsTest, RowsLayoutDoubleLengthAndTranslation)
{
    ci::Translation::setTranslatorC(
        [](const char* text, std::wstring& out) { out = L"[" + ci::UTF8ToString(text) + L"]"; });
    auto e = element(true);
    e->m_parameterMap["type"] = std::string("10077_frame");
    const ParameterMap d = hc::getBridgeSectionElementOutDescriptors(e, true, false);
    ci::Translation::setTranslatorC({});

    EXPECT_EQ(binds(d), (std::vector<std::string>{"length_0", "l2d_0", "length_1", "l2d_1", "u", "r", "psi",
                                                  "separator_0", "start_boundary_name", "end_boundary_name",
                                                  "section"}));
    const ParameterMap& length0 = row(d, "length_0");
    EXPECT_EQ(nameOf(length0), L"[Internal length (Li)]");
    EXPECT_EQ(boost::any_cast<std::string>(length0.at("__tag__")), "l_0");
    EXPECT_EQ(boost::any_cast<std::wstring>(length0.at("unit")), L"m");
    EXPECT_EQ(nameOf(row(d, "l2d_1")), L"[UxLe]");
    EXPECT_EQ(boost::any_cast<std::string>(row(d, "l2d_1").at("__tag__")), "L2D_1");
    EXPECT_EQ(boost::any_cast<std::wstring>(row(d, "l2d_1").at("unit")), L"W/mK");
    EXPECT_FALSE(boost::any_cast<bool>(row(d, "u").at("visible")));
    EXPECT_EQ(boost::any_cast<std::wstring>(row(d, "u").at("unit")), L"[W/m²K]");
    EXPECT_EQ(boost::any_cast<std::wstring>(row(d, "r").at("unit")), L"[m²K/W]");
    EXPECT_EQ(nameOf(row(d, "psi")), L"[ψ or L2d to subtract]");
    EXPECT_EQ(boost::any_cast<std::wstring>(row(d, "psi").at("format")), L"%.3f");
    EXPECT_EQ(nameOf(d), L"[Element]");

    const ParameterMap& u = row(d, "u");
    EXPECT_EQ(boost::any_cast<ci::math::vec2<int>>(u.at("span")), ci::math::vec2<int>(1, 4));
    EXPECT_EQ(boost::any_cast<ci::math::vec2<int>>(u.at("size")), ci::math::vec2<int>(400, -1));
    EXPECT_EQ(boost::any_cast<ci::math::vec2<int>>(u.at("label_size")), ci::math::vec2<int>(150, -1));
    EXPECT_EQ(boost::any_cast<ci::math::vec2<int>>(u.at("unit_size")), ci::math::vec2<int>(60, -1));
    EXPECT_TRUE(boost::any_cast<bool>(u.at("center_horizontal")));
    EXPECT_EQ(boost::any_cast<double>(u.at("default")), 0.0);
    const ParameterMap& start = row(d, "start_boundary_name");
    EXPECT_EQ(start.count("unit_size"), 0u);
    EXPECT_EQ(boost::any_cast<std::string>(start.at("__tag__")), "sb");
    EXPECT_EQ(keysOf(row(d, "separator_0")), (std::set<std::string>{"bind", "type", "span"}));
    const ParameterMap& section = row(d, "section");
    EXPECT_EQ(section.count("span"), 0u);
    EXPECT_EQ(section.count("label_size"), 0u);
    EXPECT_EQ(boost::any_cast<std::string>(section.at("__tag__")), "sec");
    const auto& columns = boost::any_cast<const std::vector<ParameterMap>&>(section.at("grid_cols"));
    EXPECT_EQ(boost::any_cast<std::wstring>(columns[1].at("unit")), L"mm");
    EXPECT_EQ(boost::any_cast<std::wstring>(columns[2].at("unit")), L"[m²K/W]");
    EXPECT_TRUE(boost::any_cast<Colour>(columns[4].at("default")) == Colour(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(columns[0].count("__tag__"), 0u);
}

// The result page names each length and its U·l by the side the element's
// output pairs it with: the row named for the internal side shows the value
// the output gives as "length_internal" (its U·l "l2d_internal"), the external
// likewise, whatever the marker; a single length of no stated side keeps the
// plain names. The binds and tags stay those of stored reports.
TEST(SectionElementDescriptorsTest, LengthRowsAreNamedByTheSideTheOutputPairsThemWith)
{
    struct Case
    {
        const char* marker;
        bool doubleLength;
        std::vector<std::wstring> names; // the length and U·l rows, in the list's order
    };
    const std::vector<Case> cases{
        {"", true, {L"Internal length (Li)", L"UxLi", L"External length (Le)", L"UxLe"}},
        {"int_ext", true, {L"Internal length (Li)", L"UxLi", L"External length (Le)", L"UxLe"}},
        {"ext_int", true, {L"External length (Le)", L"UxLe", L"Internal length (Li)", L"UxLi"}},
        {"", false, {L"Length", L"UxL"}},
        {"int", false, {L"Internal length (Li)", L"UxLi"}},
        {"ext", false, {L"External length (Le)", L"UxLe"}},
    };
    const Cut cut;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.marker << "\" " << (c.doubleLength ? "double" : "single"));
        const auto e = markedElement(c.marker, c.doubleLength);
        const ParameterMap d = hc::getBridgeSectionElementOutDescriptors(e, true, false);
        const ParameterMap out = outputOf(e, 1, cut);

        const auto& rows = boost::any_cast<const std::vector<ParameterMap>&>(d.at("parameter_map"));
        ASSERT_GE(rows.size(), c.names.size());
        const std::vector<std::string> sides{"_internal", "_external"};
        for (std::size_t k = 0; k < c.names.size(); ++k)
        {
            const std::string bind = boost::any_cast<std::string>(rows[k].at("bind"));
            EXPECT_EQ(nameOf(rows[k]), c.names[k]) << bind;
            const std::string tag = boost::any_cast<std::string>(rows[k].at("__tag__"));
            const std::string suffix = c.doubleLength ? "_" + std::to_string(k / 2) : "";
            EXPECT_EQ(bind, (k % 2 ? "l2d" : "length") + suffix);
            EXPECT_EQ(tag, (k % 2 ? "L2D" : "l") + suffix);
            // The side's own value stands in the row that carries its name.
            for (const std::string& side : sides)
            {
                if (c.names[k].find(side == "_internal" ? L"Li" : L"Le") == std::wstring::npos)
                    continue;
                EXPECT_DOUBLE_EQ(ci::dparam(bind.c_str(), out),
                                 ci::dparam(((k % 2 ? "l2d" : "length") + side).c_str(), out))
                    << bind << " and " << side;
            }
        }
    }
}

TEST(SectionElementDescriptorsTest, AnalysisDescriptorsAppendAtTheEnd)
{
    std::vector<ParameterMap> list{ParameterMap{{"bind", std::string("x")}}};
    hc::addTemperatureAnalysisDescriptors(list);
    hc::addFlowAnalysisDescriptors(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(boost::any_cast<std::string>(list[0].at("bind")), "x");
    for (const auto& [index, bind, tag, did] :
         {std::tuple<int, const char*, const char*, const char*>{1, "temperature_analysis", "temp",
                                                                 "__temperature_analysis__"},
          {2, "flow_analysis", "flow", "__flow_analysis__"}})
    {
        const ParameterMap& d = list[static_cast<std::size_t>(index)];
        EXPECT_EQ(boost::any_cast<std::string>(d.at("bind")), bind);
        EXPECT_EQ(boost::any_cast<std::string>(d.at("__tag__")), tag);
        EXPECT_EQ(boost::any_cast<std::string>(d.at("__descriptor_name__")), did);
        EXPECT_EQ(boost::any_cast<std::string>(d.at("parameter_map_style")), "in_place");
        const auto& sub = boost::any_cast<const std::vector<ParameterMap>&>(d.at("parameter_map"));
        ASSERT_EQ(sub.size(), 1u);
        EXPECT_EQ(boost::any_cast<std::string>(sub[0].at("type")), "section_line_result_dlg");
        EXPECT_FALSE(boost::any_cast<boost::shared_ptr<hc::SectionElementResultsInput>>(sub[0].at("default")));
    }
}

} // namespace section_element_output_test
