#pragma once

// The first-generation project document of the product family (PX1 files):
// the pipeline documents of its base, the thermal-bridge core areas and
// section elements with their undo, the frame summary of the last
// simulation, and the parameter map of environments and condensation checks
// with its monthly results.

#include "heat_conduction_2d/project_data_def/ProjectData.h"
#include "math/vec2.h"
#include "math/vec4.h"
#include "parameter/ParameterMap.h"

#include <array>
#include <string>
#include <vector>

// The climatic data of one zone.
template <class F> struct climatic_zone_t
{
    std::string name;
    std::string province;
    // 0 to 4: the altitude lapse rate.
    int lapseRegion = 0;
    // Altitude of the zone's data (metres).
    F altitude = 0;
    std::vector<F> monthlyTemperatures;
    std::vector<F> monthlyVapourPressures;
};

template <class F> struct local_town_t
{
    std::string name;
    std::string province;
    std::string region;
    std::string zone;
    F altitude = 0;
};

// The frame result of the last simulation: 0, 1 the boundary step's first
// two settings, 2 and 3 the surface resistances Rs1 and Rs2, 4 Uf, 5 1/R,
// 6 R, 7 1/Uf, 8 thickness/R; 9 to 11 are stored and never computed.
template <class T> struct project_summary_t
{
    std::array<T, 12> values{};
};

template <class T, class V, class F, class C>
class project_data : public ci::heat_conduction_2d::first_generation::ProjectData<T, V, F, C>
{
    using Base = ci::heat_conduction_2d::first_generation::ProjectData<T, V, F, C>;

public:
    using Line = typename Base::Lines::Line;
    using AreasDocument = typename Base::AreasDocument;
    using Simulation = typename Base::Simulation;
    using zone_type = climatic_zone_t<F>;

    struct BridgeCoreArea
    {
        // A closed outline; its corners are the start points of its lines.
        std::vector<Line> lines;
    };

    struct BridgeSectionElement : AreasDocument::SectionLine
    {
        T leftExtent = T(0.1);
        T rightExtent = T(0.1);
        T u = 0;
        T psi = 0;
        T storedValueA = 0;
        T storedValueB = 0;
        bool autoU = true;
    };

    // The saved state of a bridge list: a copy of the whole list.
    template <class E> struct SimpleVector
    {
        int fromFullVersion(const std::vector<E>& full)
        {
            items = full;
            return 1;
        }
        int toFullVersion(std::vector<E>& full) const
        {
            full = items;
            return 1;
        }
        std::vector<E> items;
    };
    using SimpleBridgeCoreAreaVector = SimpleVector<BridgeCoreArea>;
    using SimpleBridgeSectionElementVector = SimpleVector<BridgeSectionElement>;

    project_data();

    // The base's clear, then the bridge data and histories; full also resets
    // the print header, the summary and the parameters (set_defaults, then
    // update_months).
    void clear(bool full);

    void pushUndo() override;
    void undo() override;
    void redo() override;
    // Adds the lines of the bridge core areas to lines, then optimises them.
    int constructionLinesStep(typename Base::Lines& lines, typename Base::Lines& optimized,
                              AreasDocument& areas, bool* regenerated) override;
    // Bridge modes 1 and 2 turn the borders inside (mode 1) or outside
    // (mode 2) the core areas adiabatic; mode 0 does nothing.
    int preProcessSimulationStep(AreasDocument& areas) override;
    // Computes the frame summary from the simulation's Uf.
    int postProcessSimulationStep(Simulation& simulation) override;

    // Replaces the parameters with those of a new project.
    void set_defaults();
    // Rebuilds the twelve month results from the parameters and the zones.
    void update_months();
    void compute_external_condition(const ci::ParameterMap& params,
                                    const std::vector<ci::ParameterMap>& results, int environment,
                                    const ci::ParameterMap& environmentMap, const zone_type& zone, int month,
                                    F& Te, F& Pve) const;
    void compute_internal_condition(const ci::ParameterMap& params,
                                    const std::vector<ci::ParameterMap>& results, int environment,
                                    const ci::ParameterMap& environmentMap, F Te, F Pve, int month, F& Ti,
                                    F& Pvi) const;
    F compute_proportional_temperature(int environment, int check,
                                       const std::vector<ci::ParameterMap>& results,
                                       const ci::ParameterMap& environmentMap) const;

    project_summary_t<T> summary;
    T projectValue = T(0.1);
    std::array<bool, 3> projectFlags{{false, true, false}};
    int bridgeMode = 0;
    std::vector<zone_type> climaticZones;
    std::vector<local_town_t<F>> localTowns;
    ci::ParameterMap parameters;
    std::vector<ci::ParameterMap> months;
    ci::ParameterMap extraParameters;
    std::vector<BridgeCoreArea> bridgeCoreAreas;
    std::vector<BridgeSectionElement> bridgeSectionElements;
    ci::heat_conduction_2d::first_generation::UndoStack<std::vector<BridgeCoreArea>,
                                                        SimpleBridgeCoreAreaVector>
        bridgeCoreAreasUndo;
    ci::heat_conduction_2d::first_generation::UndoStack<std::vector<BridgeSectionElement>,
                                                        SimpleBridgeSectionElementVector>
        bridgeSectionElementsUndo;

private:
    void bridgeOperation(ci::heat_conduction_2d::first_generation::UndoOperation operation);
};

// Saturation vapour pressure over water (T >= 0) or ice (Pa), the Magnus
// form of EN ISO 13788, and its inverse.
float saturation_pressure(float temperature);
float saturation_temperature(float pressure);

// Excess vapour density (kg/m³) and pressure (Pa) of the first-generation
// program's humidity classes at an external temperature; an unknown class
// leaves both untouched.
void delta_humidity(const std::string& humidityClass, float Te, float& dv, float& dp);

// Orders month results by decreasing largest fRsi of their checks.
struct result_compare_t
{
    bool operator()(const ci::ParameterMap& a, const ci::ParameterMap& b) const;
};

using project_data_d = project_data<double, ci::math::vec2<double>, float, ci::math::vec4<float>>;
