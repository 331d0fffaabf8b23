#pragma once

// A project document holding the junction of an external wall with an
// intermediate floor: a concrete slab that rests on the masonry up to the
// external insulation, between a room above it and a room below it at
// different temperatures, with the outside air on the wall's left face. Three
// environments, constant conductivities, adiabatic cuts where the wall and
// the slab are cut off. The upper room and the outside form the main
// internal/external couple.
//
//   y
//   H  +--+-----+
//      |  |     |  upper room: x = kInnerFace above the slab and the slab's top
//      |  |     +--------------------+
//      |  |  concrete slab           |  cut at x = kSlabEnd
//      |  |     +--------------------+
//      |  |     |  lower room: x = kInnerFace below the slab and the slab's underside
//   0  +--+-----+
//      0  kInsulation  kInnerFace
//   outside air on x = 0, cuts on y = 0 and y = H.
//
// The section is small and coarse enough for its dozen runs to take a few
// seconds.

#include "DefaultScriptsTestSupport.h"
#include "PlaneWallDocument.h"

namespace Veltrin::test
{

struct Junction
{
    static constexpr double kInsulation = 0.08, kInnerFace = 0.28, kSlabEnd = 1.0;
    static constexpr double kSlabBottom = 1.0, kSlabTop = 1.2, kHeight = 2.2;
    static constexpr double kInsulationConductivity = 0.04, kMasonryConductivity = 0.8,
                            kConcreteConductivity = 2.0;
    // EN ISO 6946 table 7: Rsi for horizontal heat flow on both rooms' faces, Rse outside.
    static constexpr double kRsi = 0.13, kRse = 0.04;

    double upperAir = 20.0;
    double lowerAir = 12.0;
    double outsideAir = -5.0;

    int upper = -1, lower = -1, outside = -1, cut = -1;

    void build(ProjectData& document)
    {
        using driver_project::solidMaterial;
        using driver_project::Vec;
        driver_project::DriverProject editors;
        editors.graph = document.getValidatorGraph();

        editors.drawRectangle(0, 0, kInsulation, kHeight);
        editors.drawRectangle(kInsulation, 0, kInnerFace, kHeight);
        editors.drawLine(Vec(kInsulation, kSlabBottom), Vec(kSlabEnd, kSlabBottom));
        editors.drawLine(Vec(kInsulation, kSlabTop), Vec(kSlabEnd, kSlabTop));
        editors.drawLine(Vec(kSlabEnd, kSlabBottom), Vec(kSlabEnd, kSlabTop));

        const double slabMiddle = 0.5 * (kSlabBottom + kSlabTop);
        editors.fill(Vec(0.5 * kInsulation, 0.5 * kHeight),
                     solidMaterial(L"insulation", kInsulationConductivity, 30.0, 1400.0));
        editors.fill(Vec(0.5 * (kInsulation + kInnerFace), 0.5 * kSlabBottom),
                     solidMaterial(L"masonry", kMasonryConductivity, 1600.0, 900.0));
        editors.fill(Vec(0.5 * (kInsulation + kInnerFace), 0.5 * (kSlabTop + kHeight)),
                     solidMaterial(L"masonry", kMasonryConductivity, 1600.0, 900.0));
        editors.fill(Vec(0.5 * (kInsulation + kInnerFace), slabMiddle),
                     solidMaterial(L"concrete", kConcreteConductivity, 2400.0, 1000.0));
        editors.fill(Vec(0.5 * (kInnerFace + kSlabEnd), slabMiddle),
                     solidMaterial(L"concrete", kConcreteConductivity, 2400.0, 1000.0));

        upper = editors.environmentAir(L"Upper room", upperAir, kRsi);
        lower = editors.environmentAir(L"Lower room", lowerAir, kRsi);
        outside = editors.environmentAir(L"External", outsideAir, kRse);
        cut = editors.adiabatic(L"Cut");
        editors.assign(Vec(0, 0), Vec(0, kHeight), outside);
        editors.assign(Vec(kInnerFace, kSlabTop), Vec(kInnerFace, kHeight), upper);
        editors.assign(Vec(kInnerFace, kSlabTop), Vec(kSlabEnd, kSlabTop), upper);
        editors.assign(Vec(kInnerFace, 0), Vec(kInnerFace, kSlabBottom), lower);
        editors.assign(Vec(kInnerFace, kSlabBottom), Vec(kSlabEnd, kSlabBottom), lower);
        editors.assign(Vec(0, 0), Vec(kInnerFace, 0), cut);
        editors.assign(Vec(0, kHeight), Vec(kInnerFace, kHeight), cut);
        editors.assign(Vec(kSlabEnd, kSlabBottom), Vec(kSlabEnd, kSlabTop), cut);
        setMainCouple(document, upper, outside);
    }
};

} // namespace Veltrin::test
