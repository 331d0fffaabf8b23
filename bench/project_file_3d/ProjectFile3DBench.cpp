// Timed program (not part of the test run):
//   project_file_3d_bench [tetrahedron volume limit, m3, default 2e-6] [rounds, default 3] [folder, default
//   /tmp]
// A 3D project whose main simulator holds a quadratic 3D result (a 1 x 1 x 1 m box of two
// materials meshed by TetGen and refined to the volume limit, about 500,000 tetrahedra) is
// 1. saved by the document (safe save);
// 2. opened by the document (header, checked archive into a scratch document, take-over) and,
//    side by side in alternating rounds, read from the same file with a plain Boost binary archive
//    straight into a document (no checks, no scratch document).
// Times are the best of the rounds; peak resident memory is measured per phase (the kernel's
// high-water mark is reset before each one).

#include "../../tests/lib_core_3d/TwoBoxes3D.h"

#include "ProjectData3D.h"
#include "ProjectFileFormat.h"

#include "AnySerializationTypes.h"
#include "AnySerializationTypes3D.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "torviIPP.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/nvp.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace
{
namespace hc = ci::heat_conduction_2d;
namespace hc3 = ci::heat_conduction_3d;
using V3 = ci::math::vec3<double>;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

boost::shared_ptr<Veltrin::ProjectData3D> newDocument()
{
    auto countries = boost::make_shared<const std::vector<hc::ClimaticCountry>>();
    auto document = boost::make_shared<Veltrin::ProjectData3D>(countries, Veltrin::Settings(),
                                                               Veltrin::ProjectDataSettings{});
    document->clear(true, false, std::string());
    return document;
}

std::size_t storeQuadraticResult(Veltrin::ProjectData3D& document, double volume)
{
    const auto data = boost::make_shared<hc3::SimulationData>(
        2, bench_3d::twoBoxes(), bench_3d::boxSolver(), hc::Material::FlowNone,
        hc::Material::HeatTransmissionDefault, 1000.0, false);
    hc3::SimulationAnalysis unused;
    for (int pass = 0; pass < 3; ++pass)
        data->refine(std::vector<double>(data->getMesh()->volumes.size(), volume), unused, 20000000);
    const hc3::SimulationMesh& mesh = *data->getMesh();
    std::vector<double> temperatures;
    temperatures.reserve(mesh.positions.size());
    for (const V3& p : mesh.positions)
        temperatures.push_back(20.0 - 15.0 * p.z + 3.0 * p.x * p.y - 2.0 * p.z * p.z);
    auto result = boost::make_shared<hc3::SimulationResult>(2, 0.0, temperatures, false);
    result->init(mesh.positions, mesh.triangles, mesh.volumes);
    document.getValidatorGraph3D().getSimulatorValidator()->getParameterMap()["simulation_1"] =
        ci::ParameterMap{{"simulation_data", data}, {"simulation_result", result}};
    return mesh.volumes.size();
}

// The plain reference: the archive of the file read with Boost's own binary archive, in place.
void plainOpen(const std::string& file, Veltrin::ProjectData3D& document)
{
    std::ifstream in(file, std::ios::binary);
    std::array<char, Veltrin::project_file::magicLength> magic{};
    in.read(magic.data(), static_cast<std::streamsize>(magic.size()));
    std::optional<std::uint64_t> length;
    if (!document.loadHeader(in, length))
        std::exit(3);
    boost::archive::binary_iarchive ar(in, 0);
    ar >> boost::serialization::make_nvp("project", document);
}

} // namespace

int main(int argc, char** argv)
{
    const double volume = argc > 1 ? std::atof(argv[1]) : 2e-6;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::filesystem::path folder = argc > 3 ? argv[3] : "/tmp";
    try
    {
        torviIPPLoad();
    }
    catch (const char* error)
    {
        std::fprintf(stderr, "%s\n", error);
        return 1;
    }
    Veltrin::addAnySerializationTypes();
    Veltrin::addAnySerializationTypes3D();
    const std::string file = (folder / "project_file_3d_bench.plz").string();
    const std::wstring wide = std::filesystem::path(file).wstring();

    std::size_t tetrahedra = 0;
    double saveSeconds = 1e30;
    double savePeak = 0.0;
    {
        const auto start = Clock::now();
        auto document = newDocument();
        tetrahedra = storeQuadraticResult(*document, volume);
        std::printf("quadratic 3D result: %zu tetrahedra, built in %.1f s\n", tetrahedra, seconds(start));
        for (int round = 0; round < rounds; ++round)
        {
            resetPeakMemory();
            const auto t = Clock::now();
            if (!document->save(wide, 0))
                return 2;
            saveSeconds = std::min(saveSeconds, seconds(t));
            savePeak = std::max(savePeak, peakMegabytes());
        }
    }
    std::printf("file: %.1f MB\n", static_cast<double>(std::filesystem::file_size(file)) / 1e6);
    std::printf("%-52s %8.3f s  peak %8.1f MB\n", "save (safe save)", saveSeconds, savePeak);

    double checked = 1e30, plain = 1e30, checkedPeak = 0.0, plainPeak = 0.0;
    for (int round = 0; round < rounds; ++round)
    {
        {
            auto document = newDocument();
            resetPeakMemory();
            const auto t = Clock::now();
            int type = -1;
            document->getProjectType(wide, type);
            document->load(wide, type, 0);
            checked = std::min(checked, seconds(t));
            checkedPeak = std::max(checkedPeak, peakMegabytes());
        }
        {
            auto document = newDocument();
            resetPeakMemory();
            const auto t = Clock::now();
            plainOpen(file, *document);
            plain = std::min(plain, seconds(t));
            plainPeak = std::max(plainPeak, peakMegabytes());
        }
    }
    std::printf("%-52s %8.3f s  peak %8.1f MB\n", "open (document: checked archive, scratch, take-over)",
                checked, checkedPeak);
    std::printf("%-52s %8.3f s  peak %8.1f MB\n", "open (plain Boost binary archive in place)", plain,
                plainPeak);
    std::printf("ratio checked / plain: %.3f (target at most 1.3)\n", checked / plain);
    std::filesystem::remove(file);
    return 0;
}
