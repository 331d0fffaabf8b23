#pragma once

// The inputs of the section-line result charts and report pictures: one record
// per section element that the post-simulation analysis evaluates, filled once
// on the simulation task thread, then published as a shared pointer in the
// simulator's output parameter map and only read.
//
// The base record is the cut along the element's width (from V3 to V4): its
// end points, the boundaries at both ends and the crossed layers, counted from
// the start. A list "per layer" has one entry per crossed layer, a list "per
// interface" one more. The three kinds add the monthly Glaser analysis
// (EN ISO 13788), the Glaser analysis on the steps of a simulation and a
// sampled temperature or heat-flow profile.
//
// A reader holding a pointer to the base asks for a kind with query_interface:
// on success the record stores its own address in the pointer variable that
// `out` points to (a raw pointer of the asked kind; the record stays owned by
// the shared pointer of the parameter map).

#include "heat_conduction_2d/Material.h"
#include "interface/InterfaceId.h"
#include "math/vec2.h"
#include "parameter/ParameterMap.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

#include <string>
#include <utility>
#include <vector>

namespace boost::serialization
{
class access;
} // namespace boost::serialization

namespace ci::heat_conduction_2d
{

// How the Glaser chart spaces the layers (the option "width_type").
enum GlaserWidthType : int
{
    GlaserWidthDefault = 0,
    GlaserWidthEven = 1,
    GlaserWidthReal = 2,
};

// What the Glaser chart labels (the option "label_type").
enum GlaserLabelType : int
{
    GlaserLabelAccumulatedCondensation = 0,
    GlaserLabelTotalCondensation = 1,
    GlaserLabelMaxCondensation = 2,
    GlaserLabelTemperature = 3,
    GlaserLabelPressure = 4,
    GlaserLabelSaturationPressure = 5,
};

// Answered by every record.
extern const ci::iid_t iid_seri;
extern const ci::iid_t iid_seri_glaser_13788;
// Reserved for a drying kind; no record answers it (the drying analysis fills a
// monthly record).
extern const ci::iid_t iid_seri_glaser_13788_dry;
extern const ci::iid_t iid_seri_glaser_simulation;
extern const ci::iid_t iid_seri_sample;

class SectionElementResultsInput : public ci::i_unknown_t
{
public:
    using Point = ci::math::vec2<double>;
    using Table = std::vector<std::vector<double>>;

    SectionElementResultsInput();
    SectionElementResultsInput(const SectionElementResultsInput&) = default;
    SectionElementResultsInput& operator=(const SectionElementResultsInput&) = default;
    ~SectionElementResultsInput() override;

    bool query_interface(const ci::iid_t& iid, void* out) override;

    // Where the first crossed layer begins and where the last one ends; `p` is
    // left untouched when the record has no layers.
    void getIntersectionStart(Point& p) const;
    void getIntersectionEnd(Point& p) const;

    template <class Archive> void serialize(Archive& ar, unsigned int version);

    int start_boundary = 0; // boundary condition at the start of the cut, -1 for none
    int end_boundary = 0;
    Point start;                              // V3 of the element
    Point end;                                // V4 of the element
    Point start1;                             // V1 of length 0
    Point end1;                               // V2 of length 0
    std::vector<double> thicknesses;          // per layer, as evaluated (m)
    std::vector<double> original_thicknesses; // per layer, as the cut found them (m)
    // Per layer: distance from `start` at which the layer begins and ends (m).
    std::vector<std::pair<double, double>> extremities;
    std::vector<double> resistances;            // per layer (m²K/W)
    std::vector<double> vapour_diffusions;      // per layer, diffusion resistance factor
    std::vector<double> widths;                 // per interface: running equivalent air-layer thickness (m)
    std::vector<Material> materials;            // per layer
    std::vector<ParameterMap> materials_params; // per layer: the material as a parameter map
    std::string result_type;                    // outcome key: "", "invalid_input", "condensation", ...
    std::string projection_type;                // "along_section", "along_start_border" or "along_end_border"
    std::wstring result;                        // the translated outcome message
    std::string precision = "medium";
    ci::math::vec2<int> print_size{500, 250}; // report picture (px)

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
};

// What both Glaser analyses chart: each table has one row per month or per
// step (the kinds below say which), each row one value per interface. The two
// kinds fill the tables alike but count humidity_produced differently: the
// monthly analysis stores the condensate produced in the month, the analysis
// on the steps lets entries of zero or below stand for evaporation.
class SectionElementResultsInputGlaser : public SectionElementResultsInput
{
public:
    Table temperatures;                  // °C
    Table pressures;                     // saturation vapour pressure (Pa)
    Table intersected_pressures;         // partial vapour pressure (Pa)
    Table humidity_produced;             // kg/m²
    Table humidity_content;              // condensate present at the end of the row's period (kg/m²)
    std::vector<double> relative_widths; // per interface: 0, then each layer's sd (m)
    double total_condensation = 0.0;     // kg/m²
    double maximum_condensation = 0.0;   // kg/m²
    GlaserWidthType width_type = GlaserWidthDefault;
    GlaserLabelType label_type = GlaserLabelAccumulatedCondensation;
    std::wstring condensation_unit;

protected:
    SectionElementResultsInputGlaser() = default;
    SectionElementResultsInputGlaser(const SectionElementResultsInputGlaser&) = default;
    SectionElementResultsInputGlaser& operator=(const SectionElementResultsInputGlaser&) = default;
    ~SectionElementResultsInputGlaser() override = default;
};

// Monthly Glaser analysis: every table has twelve rows (row 0 = January).
class SectionElementResultsInputGlaser13788 : public SectionElementResultsInputGlaser
{
public:
    SectionElementResultsInputGlaser13788();
    ~SectionElementResultsInputGlaser13788() override;

    bool query_interface(const ci::iid_t& iid, void* out) override;

    template <class Archive> void serialize(Archive& ar, unsigned int version);

    std::vector<double> per_month_humidity_content; // whole cut, per month (kg/m²)
    std::vector<double> condensation_balance;       // per interface (kg/m²)
    std::vector<double> condensation_maximum;       // per interface (kg/m²)
    std::vector<int> condensation_maximum_month;    // per interface, 0-11
    int start_month = 0;
    int evaporation_month = 0; // -1 when the condensate never evaporates
    int worst_month = 0;
    int print_month = 0; // 0-11, -1 every month, -2 the worst month

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
};

// Glaser analysis on the stored steps of a simulation: one table row per step;
// total_condensation is the one after the latest step, maximum_condensation the
// largest single entry of humidity_content.
class SectionElementResultsInputGlaserSimulation : public SectionElementResultsInputGlaser
{
public:
    SectionElementResultsInputGlaserSimulation();
    ~SectionElementResultsInputGlaserSimulation() override;

    bool query_interface(const ci::iid_t& iid, void* out) override;

    template <class Archive> void serialize(Archive& ar, unsigned int version);

    std::vector<double> step_condensation_balance; // working output of a step; not stored
    std::vector<double> per_step_humidity_content;
    std::vector<double> per_step_humidity_content_positive; // running total produced
    std::vector<double> per_step_humidity_content_negative; // running total evaporated
    std::vector<double> per_step_humidity_produced;
    double start_time = 0.0; // s
    double end_time = 0.0;   // s

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
};

// A temperature or heat-flow profile sampled along the cut: one row per layer
// for the projection along the section, a single row for the border projections.
class SectionElementResultsInputSample : public SectionElementResultsInput
{
public:
    SectionElementResultsInputSample();
    ~SectionElementResultsInputSample() override;

    bool query_interface(const ci::iid_t& iid, void* out) override;

    template <class Archive> void serialize(Archive& ar, unsigned int version);

    Table samples;

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_2d

BOOST_CLASS_VERSION(ci::heat_conduction_2d::SectionElementResultsInput, 7)
BOOST_CLASS_VERSION(ci::heat_conduction_2d::SectionElementResultsInputGlaser13788, 5)
BOOST_CLASS_VERSION(ci::heat_conduction_2d::SectionElementResultsInputGlaserSimulation, 6)
BOOST_CLASS_VERSION(ci::heat_conduction_2d::SectionElementResultsInputSample, 1)
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::SectionElementResultsInput, "ci_heat_conduction_2d_seri")
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::SectionElementResultsInputGlaser13788,
                        "ci_heat_conduction_2d_seri_glaser_13788")
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::SectionElementResultsInputGlaserSimulation,
                        "ci_heat_conduction_2d_seri_glaser_simulation")
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::SectionElementResultsInputSample,
                        "ci_heat_conduction_2d_seri_sample")
