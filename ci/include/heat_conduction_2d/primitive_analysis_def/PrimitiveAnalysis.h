#pragma once

// The 2D statistics record: the shared record plus the points of the extreme temperatures, the mean
// flow vector (kx·∂T/∂x, ky·∂T/∂y, the negative of the heat-flux vector) and the pieces of boundary
// at risk of surface condensation or mould growth. Lengths in m, temperatures in °C, flows in W/m.

#include "heat_conduction_2d/primitive_analysis_base_def/PrimitiveAnalysisBase.h"
#include "math/vec2.h"

#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

class PrimitiveAnalysis final : public PrimitiveAnalysisBase<double>
{
public:
    using vec2_t = ci::math::vec2<double>;

    PrimitiveAnalysis() = default;
    PrimitiveAnalysis(const PrimitiveAnalysis&) = default;
    PrimitiveAnalysis& operator=(const PrimitiveAnalysis&) = default;
    ~PrimitiveAnalysis() = default;

    // The shared keys, then "length", "min_t_pos" and "max_t_pos" (each only
    // when its temperature was measured), "dew_length" and "mold_length".
    void toBoundaryParameterMap(ParameterMap& out) const override;
    // Reads the 2D fields of `other`: a 2D record is only ever combined with 2D records.
    void combine(const PrimitiveAnalysisBase<double>& other) override;
    void endCombining() override;
    bool hasDewOrMold() const override;

    static const std::vector<ParameterMap>& getBoundaryParameterDescriptors();

    template <class Archive> void serialize(Archive& ar, unsigned int version);

    vec2_t min_t_position{1000000.0, 1000000.0};
    vec2_t max_t_position{-1000000.0, -1000000.0};
    vec2_t v_av_flow{0.0, 0.0};
    // Pieces (start, end) below the mould threshold, their factors between the mould threshold (0)
    // and the dew threshold (1) at start and end, and the region beside each; the three run in step.
    std::vector<std::pair<vec2_t, vec2_t>> condensation_segments;
    std::vector<std::pair<double, double>> condensation_factors;
    std::vector<int> condensation_cycles;
    double dew_length = 0.0;
    double mold_length = 0.0;
    double condensation_length = 0.0;
};

} // namespace ci::heat_conduction_2d
