#include "SimulationUFactors.h"

#include "SimulationAnalisysInst.h"
#include "StringUtils.h"
#include "Translation.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "math/vec2.h"
#include "parameter/Parameters.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace ci::heat_conduction_2d
{

namespace
{

using UFactorVec = ci::math::vec2<double>;
// Interval start -> end along one measuring direction.
using UFactorIntervals = std::map<double, double>;

// The angle unit of "custom_rotation" is converted with pi in single precision, as stored files
// were computed with it.
constexpr double kUFactorPi = 3.1415927410125732;

struct UFactorSurfaceState
{
    std::string mode = "auto";
    UFactorVec direction{0.0, 1.0};
    double referenceLength = 0.0;
    std::string group;
    std::set<int> touchedBoundaries;
    UFactorIntervals intervals;
    UFactorIntervals perpendicularIntervals;
    double heatFlow = 0.0;
    std::wstring name;
};

std::string uFactorLowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void uFactorRecordInterval(UFactorIntervals& intervals, double t0, double t1)
{
    const double start = std::min(t0, t1);
    const double end = std::max(t0, t1);
    const auto [it, inserted] = intervals.emplace(start, end);
    if (!inserted && end > it->second)
        it->second = end;
}

// The length the intervals cover, gaps left out and overlaps counted once.
double uFactorCoveredLength(const UFactorIntervals& intervals)
{
    double sum = 0.0;
    auto it = intervals.begin();
    double runStart = it->first;
    double runEnd = it->second;
    for (++it; it != intervals.end(); ++it)
    {
        if (it->first > runEnd)
        {
            sum += runEnd - runStart;
            runStart = it->first;
            runEnd = it->second;
        }
        else if (it->second > runEnd)
            runEnd = it->second;
    }
    return sum + (runEnd - runStart);
}

std::wstring uFactorText(const char* english)
{
    return ci::Translation::getTranslation(english);
}

ParameterMap uFactorValueRow(const char* name, const char* bind, const wchar_t* tag, const wchar_t* format,
                             const std::wstring& unit)
{
    ParameterMap d;
    d["name"] = uFactorText(name);
    d["bind"] = std::string(bind);
    d["__tag__"] = std::wstring(tag);
    d["type"] = std::string("double");
    d["format"] = std::wstring(format);
    d["unit"] = unit;
    d["default"] = 0.0;
    return d;
}

ParameterMap uFactorSurfaceDescriptor(std::size_t index, const std::wstring& surfaceName)
{
    const std::string bind = "u_factor_" + std::to_string(index);
    ParameterMap group;
    group["name"] = uFactorText("Group");
    group["bind"] = std::string("group");
    group["__tag__"] = std::wstring(L"gr");
    group["type"] = std::string("string");
    group["default"] = std::string();

    ParameterMap d;
    d["name"] = uFactorText("U-factor") + L" " + surfaceName;
    d["bind"] = bind;
    d["__tag__"] = "u_f_" + std::to_string(index);
    d["__descriptor_name__"] = "__" + bind + "__";
    d["type"] = std::string("parameter_map");
    d["parameter_map_style"] = std::string("in_place");
    d["parameter_map"] =
        DescriptorList{uFactorValueRow("Factor", "factor", L"f", L"%.3f", uFactorText("W/m²K")),
                       uFactorValueRow("Length", "length", L"l", L"%.2f", L"mm"),
                       uFactorValueRow("L2D", "l2d", L"l2d", L"%.3f", L"W/mK"), group};
    return d;
}

ParameterMap uFactorGroupDescriptor(const std::string& group)
{
    std::wstring wideGroup;
    ci::UTF8ToStdString(group, wideGroup);
    ParameterMap d;
    d["name"] = uFactorText("Group") + L" " + wideGroup + L" " + uFactorText("U-factor");
    d["bind"] = group + "_f";
    d["__tag__"] = group + "_f";
    d["type"] = std::string("double");
    d["format"] = std::wstring(L"%.3f");
    d["unit"] = uFactorText("W/m²K");
    d["default"] = 0.0;
    return d;
}

ParameterMap uFactorBlockDescriptor(DescriptorList rows)
{
    ParameterMap d;
    d["name"] = uFactorText("U-factors");
    d["bind"] = std::string("u_factors");
    d["__descriptor_name__"] = std::string("__u_factors__");
    d["type"] = std::string("parameter_map");
    d["control_type"] = std::string("just_button");
    d["parameter_map_style"] = std::string("popup");
    d["scrolled"] = true;
    d["size"] = ci::math::vec2<int>(400, 300);
    d["center_vertical"] = false;
    d["__tag__"] = std::wstring(L"u_f");
    d["parameter_map"] = std::move(rows);
    return d;
}

// The two distinct temperatures of the used environment-air boundaries as (low, high); false when
// there are not exactly two.
bool uFactorTemperatures(const BoundarySolver& solver, double& low, double& high)
{
    std::set<double> temperatures;
    for (std::size_t i = 0; i < solver.boundaryCount(); ++i)
    {
        const int id = static_cast<int>(i);
        std::string type;
        get_param("type", solver.getBoundaryCondition(id), type);
        if (type == "environment_air" && solver.isBoundaryUsed(id))
            temperatures.insert(solver.getProperty(id, BoundarySolver::Temperature));
    }
    if (temperatures.size() != 2)
        return false;
    low = *temperatures.begin();
    high = *temperatures.rbegin();
    return true;
}

} // namespace

std::vector<ParameterMap> readUFactorSurfaces(const ParameterMap& globalParameters)
{
    std::vector<ParameterMap> surfaces;
    const ParameterMap* outer = pparam("u_factors", globalParameters);
    const ParameterMap* list = outer != nullptr ? pparam("u_factors", *outer) : nullptr;
    if (list == nullptr)
        return surfaces;
    // Each surface carries its id, so that segments find their surface by it and never by where
    // the surface happens to sort in the list.
    for (const auto& entry : Boundary::getUFactorSurfaces(*list))
    {
        surfaces.push_back(*entry.surface);
        surfaces.back()["id"] = entry.id;
    }
    return surfaces;
}

int getUFactorSurface(const ci::geometry::BoundaryGraph2D& graph, int arch, const BoundarySolver& solver,
                      const std::vector<ParameterMap>& surfaces)
{
    const auto& arches = graph.getArches();
    if (arch < 0 || static_cast<std::size_t>(arch) >= arches.size())
        return -1;
    const auto& segment = *arches[static_cast<std::size_t>(arch)];
    if (segment.boundaryID == -1)
        return -1;
    int surfaceID = -1;
    if (segment.boundaryID >= 0 && static_cast<std::size_t>(segment.boundaryID) < solver.boundaryCount())
        get_param("u_factor_surface", solver.getBoundaryCondition(segment.boundaryID), surfaceID);
    if (surfaceID == -1)
    {
        if (!segment.material)
            return -1;
        surfaceID = segment.material->m_iUFactorSurface;
    }
    for (std::size_t s = 0; s < surfaces.size(); ++s)
    {
        int id = static_cast<int>(s);
        get_param("id", surfaces[s], id);
        if (id == surfaceID)
            return static_cast<int>(s);
    }
    return -1;
}

void computeUFactors(const ci::geometry::BoundaryGraph2D& graph,
                     const SimulationData<ci::geometry::BoundaryGraph2D>& mesh,
                     const SimulationAnalysis<ci::geometry::BoundaryGraph2D>& analysis,
                     const ParameterMap& globalParameters, ParameterMap& output, DescriptorList& descriptors)
{
    const std::vector<ParameterMap> entries = readUFactorSurfaces(globalParameters);
    int hint = 0;
    get_param("flow_direction_hint", globalParameters, hint);
    // Hints 0 and 1 are vertical heat flows (-1 wraps to a large unsigned value).
    const UFactorVec automatic =
        static_cast<unsigned>(hint) < 2 ? UFactorVec(1.0, 0.0) : UFactorVec(0.0, 1.0);

    std::vector<UFactorSurfaceState> surfaces(entries.size());
    for (std::size_t s = 0; s < entries.size(); ++s)
    {
        UFactorSurfaceState& state = surfaces[s];
        const ParameterMap& entry = entries[s];
        get_param("name", entry, state.name);
        get_param("mode", entry, state.mode);
        get_param("group", entry, state.group);
        state.group = uFactorLowerCase(state.group);
        if (state.mode == "auto")
            state.direction = automatic;
        else if (state.mode == "proj_x")
            state.direction = UFactorVec(1.0, 0.0);
        else if (state.mode == "proj_y")
            state.direction = UFactorVec(0.0, 1.0);
        else if (state.mode == "custom_rotation")
        {
            double degrees = 0.0;
            get_param("custom_rotation", entry, degrees);
            const double a = degrees / 180.0 * kUFactorPi;
            state.direction = UFactorVec(std::cos(a), std::sin(a));
        }
        else if (state.mode == "custom_length")
            get_param("custom_length", entry, state.referenceLength);
    }

    const auto solver = mesh.getBoundarySolver();
    const auto& arches = graph.getArches();
    // Surface of each arch, looked up once for the segments' flows below.
    std::vector<int> archSurface(arches.size(), -1);
    if (solver)
    {
        for (std::size_t a = 0; a < arches.size(); ++a)
        {
            const int s = getUFactorSurface(graph, static_cast<int>(a), *solver, entries);
            archSurface[a] = s;
            if (s < 0)
                continue;
            UFactorSurfaceState& state = surfaces[static_cast<std::size_t>(s)];
            const auto& arch = *arches[a];
            state.touchedBoundaries.insert(arch.boundaryID);
            uFactorRecordInterval(state.intervals, arch.v1.dot(state.direction),
                                  arch.v2.dot(state.direction));
            if (state.mode == "auto")
            {
                const UFactorVec across(-state.direction.y, state.direction.x);
                uFactorRecordInterval(state.perpendicularIntervals, arch.v1.dot(across), arch.v2.dot(across));
            }
            if (state.mode == "total_length")
                state.referenceLength += arch.length;
        }
    }

    for (UFactorSurfaceState& state : surfaces)
    {
        if (state.referenceLength > DBL_EPSILON)
            continue;
        for (const UFactorIntervals* intervals : {&state.intervals, &state.perpendicularIntervals})
            if (!intervals->empty())
                state.referenceLength = std::max(state.referenceLength, uFactorCoveredLength(*intervals));
    }

    const auto& records = analysis.getSegmentAnalysis();
    const auto& segments = mesh.getSegments();
    for (std::size_t i = 0; i < records.size() && i < segments.size(); ++i)
    {
        const auto& archIDs = segments[i].arch_ids;
        if (archIDs.size() != 1 || archIDs.front() >= archSurface.size())
            continue;
        const int s = archSurface[archIDs.front()];
        if (s >= 0)
            surfaces[static_cast<std::size_t>(s)].heatFlow += std::fabs(records[i].q);
    }

    double low = 0.0;
    double high = 0.0;
    if (!solver || !uFactorTemperatures(*solver, low, high))
        return;
    const double deltaT = high - low;
    if (deltaT < DBL_EPSILON)
        return;

    ParameterMap factors;
    DescriptorList rows;
    // Group name -> (sum of L2D, sum of reference lengths); ordered by the bytes of the name.
    std::map<std::string, std::pair<double, double>> groups;
    for (std::size_t s = 0; s < surfaces.size(); ++s)
    {
        const UFactorSurfaceState& state = surfaces[s];
        const double l2d = deltaT > DBL_EPSILON ? state.heatFlow / deltaT : 0.0;
        const double u = state.referenceLength > DBL_EPSILON ? std::fabs(l2d / state.referenceLength) : 0.0;
        std::vector<boost::any> touched(state.touchedBoundaries.begin(), state.touchedBoundaries.end());
        factors["u_factor_" + std::to_string(s)] = ParameterMap{{"factor", u},
                                                                {"l2d", l2d},
                                                                {"length", state.referenceLength},
                                                                {"group", state.group},
                                                                {"touched_boundaries", std::move(touched)}};
        auto& sums = groups[state.group];
        sums.first += l2d;
        sums.second += state.referenceLength;
        rows.push_back(uFactorSurfaceDescriptor(s, state.name));
    }
    for (const auto& [group, sums] : groups)
    {
        factors[group + "_f"] = sums.second > 0.0 ? sums.first / sums.second : 0.0;
        rows.push_back(uFactorGroupDescriptor(group));
    }
    output["u_factors"] = std::move(factors);
    descriptors.push_back(uFactorBlockDescriptor(std::move(rows)));
}

} // namespace ci::heat_conduction_2d
