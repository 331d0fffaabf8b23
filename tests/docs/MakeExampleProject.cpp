// Writes the example project of the README, examples/plane-wall.plq: the plane
// wall of the driver's end-to-end tests (masonry 25 cm, insulation 10 cm,
// render 2 cm; 20 °C inside with Rsi 0.13 m²K/W, -5 °C outside with Rse
// 0.04 m²K/W, adiabatic cuts above and below), drawn, filled and bounded
// through the document's own graph as the editors do, and saved by the
// document's own save code.
//
//   veltrin_make_example_project <resource folder> <project file>
//
// Run it again after a change of the project file format, then commit the file.

#include "../validation/lib_core/DriverProjectFixture.h"

#include "AnySerializationTypes.h"
#include "ProjectData.h"
#include "heat_conduction_2d/Climatic.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/init.h>

#include <filesystem>
#include <iostream>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: veltrin_make_example_project <resource folder> <project file>\n";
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
