#pragma once

// The run-time view of all boundary conditions of one simulation variant
// ("flows", "dew" or "mold"): every boundary condition baked along its chain
// of base variants into one flat map, one precomputation record per boundary
// with the property solvers, and the queries the assembly, the analysis and
// the results make of them.
//
// Boundary ids are positions: the map at position i of the boundary list has
// "id" i, and base chains and couples refer to boundaries by position. A
// reference that is no position is a configuration error
// (std::runtime_error with a translated message).
//
// Threads: a solver is built, precomputed and computed on one thread and takes
// no lock. Its queries modify nothing of the solver, but evaluating a property
// samples curves, which updates their cached segments: the queries of one
// solver are made from one thread at a time.

#include "heat_conduction_2d/Climatic.h"
#include "parameter/ParameterMap.h"

#include "math/vec2.h"
#include "math/vec3.h"

#include <boost/any.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace boost::serialization
{
class access;
} // namespace boost::serialization

namespace ci::numeric
{
template <class T> class InterpolationCurve;
} // namespace ci::numeric

namespace ci::heat_conduction_2d
{

class BoundaryPropertySolver;
class BoundarySolverPrecomputation;
class BoundarySolverPropertyPrecomputation;

// Samples a position-factor curve at 256 evenly spaced points from its first
// to its last key into `out` (points of x and factor); a curve without keys
// leaves `out` unchanged.
void generateXYZFactor(ci::numeric::InterpolationCurve<double>& curve, std::vector<boost::any>& out);

class BoundarySolver
{
public:
    using ConnectedTest = boost::function<bool(int, int)>;
    using UsedTest = boost::function<bool(int)>;
    using Point2 = ci::math::vec2<double>;
    using Point3 = ci::math::vec3<double>;

    // Property indices of the queries.
    enum Property : int
    {
        Temperature = 0,
        FlowRate = 1,
        Humidity = 2,
        VapourPressure = 3,
        NoProperty = 4,
        TisMinDew = 5,
        TisMinMold = 6,
        RadiationOutFlowRate = 7,
    };

    BoundarySolver();
    // Bakes every boundary of `boundaries` for `variant`; precomputes when
    // asked. Throws std::runtime_error on a configuration error.
    BoundarySolver(const ParameterMap& globalParameters, const std::vector<ParameterMap>& boundaries,
                   const ParameterMap& coupling, const ParameterMap& grouping, const ParameterMap& timing,
                   boost::shared_ptr<const ClimaticCountryList> countries, ConnectedTest connectedTest,
                   UsedTest usedTest, const std::string& variant, const std::wstring& name, bool precompute);
    virtual ~BoundarySolver();

    void initMonths();

    // Writes the baked map of `boundary` for `variant` into `out`.
    static void bakeBoundaryCondition(const std::string& variant, const std::vector<ParameterMap>& boundaries,
                                      const ParameterMap& boundary, ParameterMap& out);
    // Resolves the base chain of the variant map `target` of `boundary` in place.
    static void bakeVariant(const std::string& variant, const std::vector<ParameterMap>& boundaries,
                            const ParameterMap& boundary, std::set<std::pair<int, std::string>>& visited,
                            ParameterMap& target);

    // Rebuilds records, solvers, groups and couples from the baked maps.
    void precompute();
    // Refreshes the results of the simulation time.
    void compute(bool timingOnly);
    // Rebuilds the result map: the monthly couple conditions, the simulation
    // time, the groups, the climatic zone and the position factors; with
    // timingOnly only "simulation_time_readable", "simulation_time" and
    // "simulation_month".
    void generateResults(bool timingOnly);
    // The "__descriptor_name__" of the timing map; false when there is none.
    bool getTimingDID(std::string& name) const;

    // Property k of boundary i at the simulation time, a time t (s) or a month
    // entry m (0 to 12) of the months table, optionally at a point; 0 for an
    // invalid i, k or m, before the first precompute or without a solver.
    double getProperty(int i, int k) const;
    double getProperty(int i, int k, const Point2& p) const;
    double getProperty(int i, int k, const Point3& p) const;
    double getProperty(int i, int k, double t) const;
    double getProperty(int i, int k, double t, const Point2& p) const;
    double getProperty(int i, int k, double t, const Point3& p) const;
    double getProperty(int i, int k, int m) const;
    double getProperty(int i, int k, int m, const Point2& p) const;
    double getProperty(int i, int k, int m, const Point3& p) const;
    bool localProperty(int i, int k) const;

    double getPhiSat(int i) const;

    // Surface resistances (m2K/W): the boundary-wide value, and the local value
    // at point p with outward unit normal n, emissivity e and surface
    // temperature ts (degC) for boundaries that need the temperature. The
    // Glaser forms give the internal resistance of the monthly condensation
    // calculation (EN ISO 13788).
    double getSurfaceResistance(int i) const;
    double getSurfaceResistance(int i, const Point3& p, const Point3& n, double e, double ts) const;
    bool surfaceResistanceNeedsTemperature(int i) const;
    // 0 horizontal, 1 upwards, 2 downwards heat flow.
    int getLocalFlowDirection(const Point3& n, double ta, double ts) const;
    double getGlaserSurfaceResistance(int i) const;
    double getGlaserSurfaceResistance(int i, const Point3& p, const Point3& n, double e, double ts) const;
    bool surfaceGlaserResistanceNeedsTemperature(int i) const;
    const std::string& getType(int i) const;
    const std::string& getFlowRateType(int i) const;
    bool isBoundaryUsed(int id) const;
    bool boundariesConnected(int a, int b) const;
    int getInternalBoundaryCondition() const;
    int getExternalBoundaryCondition() const;
    void getCouples(std::vector<ParameterMap>& out) const;

    // Grouping and coupling of the last precompute.
    // Some group holds two or more boundaries.
    bool hasNonAtomicGroups() const;
    // No main couple is chosen and there are more than two groups.
    bool requireMainIntExtCouple() const;
    // Proposes the warmest used air or fixed-temperature boundary as internal
    // and the coldest as external; false (outputs untouched) when there is no
    // such pair.
    bool detectMainIntExtCouple(int& internal, int& external) const;
    // The internal or external partner of boundary i for property k: the couple
    // its property k was built from, else the first couple of the precomputed
    // list naming it; -1 when there is none or i, k are invalid.
    int getInternalPartner(int i, int k) const;
    int getExternalPartner(int i, int k) const;
    // The couples after precompute: the declared ones, the partner pairs the
    // rules asked for, or those of the only two groups.
    const std::vector<ParameterMap>& getPrecomputedCouples() const { return m_couples; }
    const std::vector<std::vector<int>>& getGroups() const { return m_groups; }
    const std::vector<std::vector<int>>& getAnalysisGroups() const { return m_analysisGroups; }
    const std::set<int>& getUsedBoundaries() const { return m_usedBoundaries; }
    void setCustomSimulationTime(double t);
    // Whether a run gave the time (setCustomSimulationTime) rather than the timing.
    bool hasCustomSimulationTime() const { return m_bCustomSimulationTime; }
    void setProperty(int i, int k, double v);

    std::size_t boundaryCount() const { return m_boundaryConditions.size(); }
    const ParameterMap& getBoundaryCondition(int i) const;
    const ParameterMap& getResults() const { return m_results; }
    // The grouping settings the solver was built with.
    const ParameterMap& getGroupingParameters() const { return m_boundaryGrouping; }
    const std::string& getVariant() const { return m_variant; }
    const std::wstring& getName() const { return m_name; }
    const std::wstring& getWarning() const { return m_warning; }
    int getGravityDirection() const { return m_gravityDirection; }
    // The record of boundary i, null when there is none.
    boost::shared_ptr<const BoundarySolverPrecomputation> getPrecomputation(int i) const;
    // Binds the tests of a loaded solver (neither is stored).
    void setTests(ConnectedTest connectedTest, UsedTest usedTest);
    // Gives a loaded solver the climatic data it was built with (not stored).
    void setClimaticCountries(boost::shared_ptr<const ClimaticCountryList> countries)
    {
        m_climaticCountries = std::move(countries);
    }

    template <class Archive> void serialize(Archive& ar, unsigned int version);

    // Finds the climatic zone (variant and key prefix) that was just edited and
    // copies its country, city, town and altitude into every prefix of every
    // variant of `boundary`. True when a key was added or changed.
    static bool syncClimaticData(boost::shared_ptr<const ClimaticCountryList> countries,
                                 ParameterMap& boundary);

    using PropertySolverPtr = boost::shared_ptr<BoundaryPropertySolver>;
    using PropertyPrecomputationPtr = boost::shared_ptr<BoundarySolverPropertyPrecomputation>;

    // The 12 month starts of a 365-day year and the year end, in seconds;
    // built once on first use (thread-safe) and never changed.
    static const std::vector<double>& monthsTime();
    // Append the months table, or the 12 translated month names.
    static void getMonthsSeconds(std::vector<double>& out);
    static void getMonthsName(std::vector<std::wstring>& out);

    // Curve building of one property entry from a boundary map, the property
    // key name `name` selecting the keys. Exactly one initialiser (or
    // createFuncPropertySolver) puts a solver in `slot`; endBuildingPrecomputation
    // then builds the curves, reads the position factors and, for a curve
    // solver that asks for them, the monthly averages.
    // The constant `name`.
    static void initFixedPropertyPrecomputation(const ParameterMap& boundary, const std::string& name,
                                                PropertyPrecomputationPtr precomputation,
                                                PropertySolverPtr& slot);
    // Twelve monthly values (`name`_per_month, floats) at the month starts,
    // repeating every year.
    static void initPerMonthPropertyPrecomputation(const ParameterMap& boundary, const std::string& name,
                                                   PropertyPrecomputationPtr precomputation,
                                                   PropertySolverPtr& slot);
    // The user curve `name`_curve, averaged when `name`_curve_use_av is set.
    static void initCurvePropertyPrecomputation(const ParameterMap& boundary, const std::string& name,
                                                PropertyPrecomputationPtr precomputation,
                                                PropertySolverPtr& slot);
    // The property as the straight-segment function through `points` of the
    // inner solver's value (its average with useAv), constant past the ends.
    static void createFuncPropertySolver(PropertyPrecomputationPtr precomputation, PropertySolverPtr inner,
                                         const std::vector<std::pair<double, double>>& points,
                                         PropertySolverPtr& slot, bool useAv);
    static void endBuildingPrecomputation(const ParameterMap& boundary, const std::string& name,
                                          PropertyPrecomputationPtr precomputation, PropertySolverPtr solver);
    // Means of `spline` over the 30 days around each entry of the months table.
    static void precomputeMonthlyAverageCurve(PropertyPrecomputationPtr precomputation);

    // The result descriptors of a variant: the flows list for exactly "flows",
    // the condensation list for any other text. Both are built once, on the
    // first call from any thread, and live for the whole process.
    static const std::vector<ParameterMap>& getResultDescriptors(const std::string& variant);

    // "flows", "dew", "mold" and "air_temperature", "temperature", "humidity".
    static const std::vector<std::string> m_13788DefaultVariants;
    static const std::vector<std::string> m_climaticPrefixes;

private:
    friend class boost::serialization::access;

    // The solver of entry k of boundary i when the query may evaluate it.
    const BoundaryPropertySolver* solverOf(int i, int k) const;
    bool validPosition(int i) const
    {
        return i >= 0 && static_cast<std::size_t>(i) < m_boundaryConditions.size();
    }
    void checkCoupleIds() const;
    static void checkBoundaryIds(const std::vector<ParameterMap>& boundaries);

    // Used boundaries, groups and analysis groups; throws the grouping errors.
    void precomputeGrouping();
    // Replaces `out` by the groups of the boundaries named under `key`.
    void groupByGroupID(const std::string& key, const std::set<int>& excluded,
                        std::vector<std::vector<int>>& out) const;
    bool groupableByTemperature(const ParameterMap& a, const ParameterMap& b) const;
    // Appends one group per base group, or per connected part of it with "connected_only".
    void groupBaseGroups(const std::vector<std::vector<int>>& base, std::vector<std::vector<int>>& out);
    void precomputeCoupling();
    // can_have_mold and the minimum surface temperature solvers of every boundary.
    void precomputeCondensation();
    // Temperature of boundary id at the simulation time while precomputing.
    double precomputedTemperature(int id) const;

    // The steps of generateResults.
    void generateResultsCoupling();
    void generateResultsTiming(bool timingOnly);
    void generateResultsGrouping();
    void generateGroupingParameters(const std::vector<std::vector<int>>& grouping, const std::string& prefix);
    void generateResultsClimaticZone();
    void generateResultsXYZFactors();
    std::wstring monthName(int m) const;
    int partnerOf(int i, int k, bool internalSide) const;

    // Temperature (property entry 0) of every boundary: internal and external
    // boundaries are completed before the boundaries that derive from them.
    void precomputeTemperature();
    void precomputeTemperature(const ParameterMap& boundary, boost::shared_ptr<BoundarySolverPrecomputation>& record,
                               std::vector<bool>& done, std::set<int>& visiting);
    // Flow rate (entry 1) and outgoing radiant flow rate (entry 7) of every boundary.
    void precomputeFlowRate();
    void precomputeFlowRate(const ParameterMap& boundary, BoundarySolverPrecomputation& record);
    // Relative humidity (entry 2) and vapour pressure (entry 3) of every
    // boundary: the external boundary of a humidity class is completed first.
    void precomputeHumidity();
    void precomputeHumidity(const ParameterMap& boundary, boost::shared_ptr<BoundarySolverPrecomputation>& record,
                            std::vector<bool>& done, std::set<int>& visiting);
    void buildClimaticZoneHumidity(const ParameterMap& boundary,
                                   BoundarySolverPropertyPrecomputation& precomputation) const;
    // Adds one line to the warnings of the precompute.
    void addWarning(const std::wstring& line);
    [[noreturn]] void throwTemperatureCoupleError(const ParameterMap& boundary, const char* ending) const;
    void buildClimaticZoneTemperature(const ParameterMap& boundary, const std::string& prefix,
                                      BoundarySolverPropertyPrecomputation& precomputation) const;

public:
    // "temperature" for a "fixed_temperature" boundary, else "air_temperature".
    static void getTemperaturePrefix(const ParameterMap& boundary, std::string& prefix);
    // The external partner of a boundary (declared couple, a group member's
    // couple, or the other of exactly two groups); -1 when there is none.
    // Records the pairs found.
    int getExternalPartner(const ParameterMap& boundary, bool recurse) const;
    // The city of the boundary's climatic zone under `prefix`; `altitude`
    // (may be null) receives the site altitude. Throws the climatic-data
    // message when the zone is not found or its gradient zone is not 0 to 4.
    const ClimaticCity* getPropertyClimaticZoneInfo(const ParameterMap& boundary, const std::string& prefix,
                                                    float* altitude) const;
    int getClimaticCity(const ParameterMap& boundary, const std::string& prefix) const;
    int getClimaticTown(const ParameterMap& boundary, const std::string& prefix) const;
    boost::shared_ptr<const ClimaticCountryList> getClimaticCountries() const { return m_climaticCountries; }
    // g * dh when g is not 0, else the gradient of the zone times dh; zones
    // outside 0 to 4 give 0.
    static double getAltitudeTemperatureCorrection(double dh, int gradientZone, float gradient);

private:
    // Air and surface temperature of the local resistance forms.
    std::pair<double, double> localTemperatures(int i, const Point3& p, double ts) const;
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);

    ParameterMap m_globalParameters;
    std::vector<ParameterMap> m_boundaryConditions;
    ParameterMap m_boundaryCoupling;
    ParameterMap m_boundaryGrouping;
    ParameterMap m_boundaryTiming;
    boost::shared_ptr<const ClimaticCountryList> m_climaticCountries;
    ConnectedTest m_connectedTest;
    UsedTest m_usedTest;
    std::vector<boost::shared_ptr<BoundarySolverPrecomputation>> m_boundariesPrecomputation;
    std::vector<std::wstring> m_monthsName;
    ParameterMap m_results;
    bool m_bCustomSimulationTime = false;
    double m_customSimulationTime = 0.0;
    std::vector<std::vector<int>> m_groups;
    std::vector<std::vector<int>> m_analysisGroups;
    std::map<int, int> m_groupOfBoundary;
    std::set<int> m_usedBoundaries;
    // Set by the partner rule during the precompute.
    mutable int m_mainInternalId = -1;
    mutable int m_mainExternalId = -1;
    std::string m_variant;
    std::string m_groupingVariant = "flows";
    std::wstring m_name;
    std::wstring m_warning;
    int m_gravityDirection = 3;
    mutable std::vector<std::pair<int, int>> m_partnerPairs;
    mutable std::map<int, std::set<int>> m_partners;
    std::vector<ParameterMap> m_couples;
    // The simulation time of the last compute ("simulation_time" of the
    // results), kept apart for the time-less queries of the assembly.
    double m_simulationTime = 0.0;
    // False until precompute has run: the records of a loaded solver are
    // never evaluated, so a stored solver graph is never walked.
    bool m_precomputed = false;
};

} // namespace ci::heat_conduction_2d
