// Writes the example project of the README, examples/plane-wall.plq: the plane
// wall of the driver's end-to-end tests (masonry 25 cm, insulation 10 cm,
// render 2 cm; 20 °C inside with Rsi 0.13 m²K/W, -5 °C outside with Rse
// 0.04 m²K/W, adiabatic cuts above and below), drawn, filled and bounded
// through the document's own graph as the editors do, and saved by the
// document's own save code. The insulation is an expanded polystyrene (EPS)
// board: λ 0.04 W/(m·K), and from EN ISO 10456:2007 table 3 for EPS (ρ 10 to
// 50 kg/m³) a density of 30 kg/m³, cp 1450 J/(kg·K) and μ 60. The conditions
// have the colours of the program's presets: internal red, external blue, the
// adiabatic cut green.
//
//   veltrin_make_example_project <resource folder> <project file> [timber-wall]
//
// With "timber-wall" it writes the second wall of the shipped templates instead: a timber frame
// wall's layers (plasterboard, mineral wool between the studs taken as one layer, OSB, wood fibre
// board, render; the conductivities of EN ISO 10456 table 3 and its wood products' values). Their
// densities, heat capacities and vapour resistance factors are the design values of the timber
// component catalogue dataholz.eu for gypsum plasterboard, mineral wool [035; 20] and OSB, a wood
// fibre insulation board of 160 kg/m³ (c 2100 J/(kg·K), μ 5) and a cement-sand render of
// 1800 kg/m³ (c 1000 J/(kg·K), μ 10, EN ISO 10456 table 3).
// Run it again after a change of the project file format, then commit the files.

#include "../validation/lib_core/DriverProjectFixture.h"

#include "AnySerializationTypes.h"
#include "ProjectData.h"
#include "heat_conduction_2d/Climatic.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/init.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const bool timber = argc == 4 && std::string(argv[3]) == "timber-wall";
    if (argc != 3 && !timber)
    {
        std::cerr << "usage: veltrin_make_example_project <resource folder> <project file> [timber-wall]\n";
        return 1;
    }
    wxInitializer toolkit;
    if (!toolkit.IsOk())
    {
        std::cerr << "The toolkit cannot be initialised.\n";
        return 2;
    }
    Veltrin::addAnySerializationTypes();
    Veltrin::ProjectData::setResourceFolder(std::filesystem::u8path(argv[1]));
    const auto countries = boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    const auto document = boost::make_shared<Veltrin::ProjectData>(countries, Veltrin::Settings(),
                                                                   Veltrin::ProjectDataSettings{});
    document->clear(true, false, std::string());

    driver_project::PlaneWall wall;
    // Colours that tell the layers apart in the Areas tab: brick, insulation, render.
    wall.layers[0].colour = {0.72f, 0.36f, 0.24f, 1.0f};
    wall.layers[1].colour = {0.96f, 0.86f, 0.42f, 1.0f};
    wall.layers[2].colour = {0.78f, 0.78f, 0.76f, 1.0f};
    wall.layers[1].density = 30.0;
    wall.layers[1].specificHeat = 1450.0;
    wall.layers[1].vapourResistance = 60.0;
    wall.insideColour = ci::math::vec4<float>(1.0f, 0.0f, 0.0f, 1.0f);
    wall.outsideColour = ci::math::vec4<float>(0.0f, 0.0f, 1.0f, 1.0f);
    wall.cutColour = ci::math::vec4<float>(0.0f, 0.5f, 0.0f, 1.0f);
    if (timber)
    {
        // Thickness, λ, name, colour, ρ (kg/m³), c (J/(kg·K)), μ.
        wall.layers = {{0.0125, 0.25, L"plasterboard", {0.92f, 0.92f, 0.90f, 1.0f}, 800.0, 1050.0, 10.0},
                       {0.16, 0.035, L"mineral wool", {0.96f, 0.86f, 0.42f, 1.0f}, 20.0, 1030.0, 1.0},
                       {0.015, 0.13, L"OSB", {0.80f, 0.62f, 0.36f, 1.0f}, 600.0, 1700.0, 200.0},
                       {0.06, 0.045, L"wood fibre board", {0.62f, 0.48f, 0.30f, 1.0f}, 160.0, 2100.0, 5.0},
                       {0.01, 0.9, L"render", {0.78f, 0.78f, 0.76f, 1.0f}, 1800.0, 1000.0, 10.0}};
        wall.outsideAir = -5.0;
    }
    driver_project::DriverProject editors;
    editors.graph = document->getValidatorGraph();
    wall.build(editors);
    // The drawing steps report a failed fill or assignment as a test failure.
    if (::testing::Test::HasFailure())
    {
        std::cerr << "The plane wall cannot be built; see the messages above.\n";
        return 3;
    }
    const std::filesystem::path target = std::filesystem::u8path(argv[2]);
    if (!document->save(target.wstring(), 0))
    {
        std::cerr << "The project cannot be saved to " << target << ".\n";
        return 4;
    }
    std::cout << "Wrote " << target << ".\n";
    return 0;
}
