#pragma once

// The statistics record of a set of faces of the tetrahedral mesh (one face, a
// tetrahedron's, a material volume's, a boundary condition's, the faces
// without one, the whole model surface): the shared record plus the total
// area, the positions of the extreme temperatures, the mean flow vector (the
// conductivity-weighted temperature gradient, pointing towards rising
// temperature) and the areas at risk of surface condensation and mould growth.
// Areas in m², temperatures in °C, flows in W, flow densities in W/m².

#include "heat_conduction_2d/primitive_analysis_base_def/PrimitiveAnalysisBase.h"
#include "math/vec3.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>

#include <vector>

namespace ci::heat_conduction_3d
{

class PrimitiveAnalysis final : public ci::heat_conduction_2d::PrimitiveAnalysisBase<double>
{
public:
    using vec3_t = ci::math::vec3<double>;

    PrimitiveAnalysis() = default;
    PrimitiveAnalysis(const PrimitiveAnalysis&) = default;
    PrimitiveAnalysis& operator=(const PrimitiveAnalysis&) = default;
    ~PrimitiveAnalysis() = default;

    // The shared keys, then "area", "min_t_pos" and "max_t_pos" (each only
    // when its temperature was measured), "dew_area" and "mold_area".
    void toBoundaryParameterMap(ParameterMap& out) const override;
    // `other` is always a 3D record. On equal extremes the position already
    // held stays.
    void combine(const PrimitiveAnalysisBase<double>& other) override;
    // Divides the weighted sums by the area (each call divides again).
    void endCombining() override;
    bool hasDewOrMold() const override;

    // "area", the shared columns, "dew_area", "mold_area", "Q"; built once.
    static const std::vector<ParameterMap>& getBoundaryParameterDescriptors();

    vec3_t min_t_pos{0.0, 0.0, 0.0};
    vec3_t max_t_pos{0.0, 0.0, 0.0};
    vec3_t v_av_flow{0.0, 0.0, 0.0};
    double dew_area = 0.0;
    double mold_area = 0.0;
    double condensation_area = 0.0;

private:
    friend class boost::serialization::access;
    // The members in declaration order (the shared ones first, the 2D-only
    // ones left out); "condensation_area" from version 2. Loaded into a fresh
    // record and taken over whole.
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_3d

BOOST_CLASS_VERSION(ci::heat_conduction_3d::PrimitiveAnalysis, 2)
