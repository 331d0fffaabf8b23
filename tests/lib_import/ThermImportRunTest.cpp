// THERM files imported into a project and simulated through the driver, as a user imports a file and
// presses "Simulate": the U-factor tags of the file keep their names on their own flows, and a real
// frame file's radiation settles.
//
// The tagged wall is one-dimensional: a 100 mm brick layer (λ = 0.7 W/(m·K)) between a 20 °C inside
// (H = 7.7 W/(m²K)) and a 0 °C outside (H = 25 W/(m²K)), radiation switched off, its ends
// adiabatic. Its inside face is cut into twelve tagged pieces of 10, 20, ... 120 mm, so the L2D of
// the piece of length l is l / (1/7.7 + 0.1/0.7 + 1/25) (EN ISO 6946, clause 6): every tag's value
// is its own.

#include "../validation/lib_core/DriverProjectFixture.h"
#include "ThermImportInst.h"
#include "ThermSamples.h"
#include "ThermTempFile.h"

#include "ProcessLog.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace therm_import_run
{
using namespace driver_project;

using TempFile = import_section::ThermTempFile;

boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> holder(const NodePtr& node)
{
    return boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
}

// Imports the text into section 0 of the project, as the import command does.
bool importInto(DriverProject& project, const std::string& text)
{
    const TempFile file(text);
    const auto& graph = *project.graph;
    const auto node = boost::make_shared<ci::geometry::ThermImportAlgorithmValidator2D>(
        "therm_import", file.path(), holder(graph.getConstructionLinesValidator(0)),
        holder(graph.getElementsGroupValidator(0, 0)), holder(graph.getPSLGConstructionLinesValidator(0)),
        holder(graph.getAreasValidator(0, 0)), holder(graph.getBoundaryValidator(0, 0, 0)),
        boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(graph.getGlobalParametersValidator(0)),
        project.dictionaryNode());
    return node->validate();
}

// Surface name → its entry of the run's "u_factors" output, read through the output descriptors,
// as the Results panel shows them.
std::map<std::wstring, ParameterMap> uFactorsByName(const ScriptRun& run)
{
    std::map<std::wstring, ParameterMap> byName;
    const ParameterMap* factors = ci::pparam("u_factors", run.output);
    if (factors == nullptr)
        return byName;
    for (const auto& block : run.outputDescriptors)
    {
        std::string bind;
        if (!ci::get_param("bind", block, bind) || bind != "u_factors")
            continue;
        for (const auto& row : boost::any_cast<const DescriptorList&>(block.at("parameter_map")))
        {
            std::wstring name;
            std::string rowBind;
            ci::get_param("name", row, name);
            ci::get_param("bind", row, rowBind);
            if (const ParameterMap* entry = ci::pparam(rowBind.c_str(), *factors))
                byName[name] = *entry;
        }
    }
    return byName;
}

TEST(ThermImportRunTest, TwelveUFactorTagsKeepTheirNamesOnTheirOwnFlows)
{
    // The brick's corners and the pieces' ends along the inside face (y = 0), in millimetres.
    std::vector<double> ends{0};
    for (int k = 1; k <= 12; ++k)
        ends.push_back(ends.back() + 10.0 * k);
    const double width = ends.back();
    std::ostringstream polygon;
    polygon << "<Polygons><Polygon ID=\"1\" Material=\"Brick\">";
    for (const double x : ends)
        polygon << "<Point x=\"" << x << "\" y=\"0\"/>";
    polygon << "<Point x=\"" << width << "\" y=\"100\"/><Point x=\"0\" y=\"100\"/></Polygon></Polygons>";
    std::ostringstream segments;
    const auto segment = [&segments](const char* bc, double x1, double y1, double x2, double y2,
                                     const std::string& tag)
    {
        segments << "<BCPolygon PolygonID=\"1\" BC=\"" << bc << "\"" << tag << "><Point x=\"" << x1
                 << "\" y=\"" << y1 << "\"/><Point x=\"" << x2 << "\" y=\"" << y2 << "\"/></BCPolygon>";
    };
    for (int k = 1; k <= 12; ++k)
        segment("Inside", ends[std::size_t(k - 1)], 0, ends[std::size_t(k)], 0,
                " UFactorTag=\"T" + std::to_string(k) + "\"");
    segment("Outside", width, 100, 0, 100, "");
    segment("Adiabatic", 0, 100, 0, 0, "");
    segment("Adiabatic", width, 0, width, 100, "");
    const std::string text =
        "<?xml version=\"1.0\"?>\n<THERM-XML xmlns=\"http://windows.lbl.gov\">"
        "<Materials><Material Name=\"Brick\" Type=\"0\" Conductivity=\"0.7\" Emissivity=\"0.9\"/></Materials>" +
        polygon.str() +
        "<BoundaryConditions>"
        "<BoundaryCondition Name=\"Adiabatic\" Type=\"0\" ConvectionFlag=\"0\" FluxFlag=\"1\" HeatFLux=\"0\"/>"
        "<BoundaryCondition Name=\"Inside\" Type=\"1\" H=\"7.7\" Temperature=\"20\" RadiationModel=\"1\" "
        "ConvectionFlag=\"1\" RadiationFlag=\"0\"/>"
        "<BoundaryCondition Name=\"Outside\" Type=\"1\" H=\"25\" Temperature=\"0\" RadiationModel=\"1\" "
        "ConvectionFlag=\"1\" RadiationFlag=\"0\"/>"
        "</BoundaryConditions><Boundaries>" +
        segments.str() + "</Boundaries></THERM-XML>\n";

    DriverProject project;
    ASSERT_TRUE(importInto(project, text));
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastErrorString;
    const auto factors = uFactorsByName(project.lastRun());
    ASSERT_EQ(factors.size(), 12u);
    const double resistance = 1 / 7.7 + 0.1 / 0.7 + 1 / 25.0;
    for (int k = 1; k <= 12; ++k)
    {
        const std::wstring name = L"U-factor T" + std::to_wstring(k);
        const auto found = factors.find(name);
        ASSERT_NE(found, factors.end()) << "tag T" << k;
        const double length = 0.01 * k;
        EXPECT_NEAR(ci::dparam("l2d", found->second), length / resistance, 2e-3 * length / resistance)
            << "tag T" << k;
    }
}

// The frame sill of the THERM sample with its glazing edge, simulated with the default settings: the
// run ends with its radiation settled and its heat balanced. Its U-factors and the run's time are
// printed for the engineering notes.
TEST(ThermImportRunTest, TheCmaFrameSettlesItsRadiation)
{
    DriverProject project;
    ASSERT_TRUE(importInto(project, import_section::thermSample("cma_example.thmx")));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastErrorString;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(project.driver->getLastWarningsString().empty()) << project.driver->getLastWarningsString();
    EXPECT_LT(project.driver->records.back().flowError, 1e-4);
    const auto factors = uFactorsByName(project.lastRun());
    ASSERT_EQ(factors.count(L"U-factor Edge"), 1u);
    ASSERT_EQ(factors.count(L"U-factor Frame"), 1u);
    for (const auto& [name, entry] : factors)
        std::cout << std::string(name.begin(), name.end()) << ": U " << ci::dparam("factor", entry)
                  << " W/m2K, L2D " << ci::dparam("l2d", entry) << " W/mK, length " << ci::dparam("length", entry)
                  << '\n';
    std::cout << "run: " << seconds << " s\n";
    const std::string log = calculationLogText();
    const std::size_t settled = log.rfind("Radiation settled");
    if (settled != std::string::npos)
        std::cout << log.substr(settled, log.find('\n', settled) - settled) << '\n';
}

} // namespace therm_import_run
