#pragma once

// A window section with an EN ISO 10077-2 insulation-panel group, drawn into a driver project: a
// frame 70 mm deep and 100 mm high under a 24 mm glazing 200 mm high, the glazing drawn as the
// group's panel with automatic section elements, heat flowing from the room (left, 20 °C, Rsi 0.13)
// to the outside (right, 0 °C, Rse 0.04), adiabatic cuts at the bottom and the top.

#include "SpecialElementsProjectFixture.h"

namespace special_elements_project
{

inline constexpr double kFrameDepth = 0.07, kFrameHeight = 0.1;
inline constexpr double kGlassFrom = 0.023, kGlassTo = 0.047, kGlassTop = 0.3;

struct WindowSection
{
    int inside = -1, outside = -1, cut = -1;

    void build(DriverProject& project)
    {
        project.drawRectangle(0, 0, kFrameDepth, kFrameHeight);
        project.drawRectangle(kGlassFrom, kFrameHeight, kGlassTo, kGlassTop);
        project.fill(Vec(kFrameDepth / 2, kFrameHeight / 2), solidMaterial(L"frame", 0.2));
        project.fill(Vec((kGlassFrom + kGlassTo) / 2, 0.2), solidMaterial(L"glass", 1.0, 2500.0, 750.0));
        inside = project.environmentAir(L"Internal", 20.0, 0.13);
        outside = project.environmentAir(L"External", 0.0, 0.04);
        cut = project.adiabatic(L"Cut");
        project.assign(Vec(0, 0), Vec(0, kFrameHeight), inside);
        project.assign(Vec(0, kFrameHeight), Vec(kGlassFrom, kFrameHeight), inside);
        project.assign(Vec(kGlassFrom, kFrameHeight), Vec(kGlassFrom, kGlassTop), inside);
        project.assign(Vec(kFrameDepth, 0), Vec(kFrameDepth, kFrameHeight), outside);
        project.assign(Vec(kGlassTo, kFrameHeight), Vec(kFrameDepth, kFrameHeight), outside);
        project.assign(Vec(kGlassTo, kFrameHeight), Vec(kGlassTo, kGlassTop), outside);
        project.assign(Vec(0, 0), Vec(kFrameDepth, 0), cut);
        project.assign(Vec(kGlassFrom, kGlassTop), Vec(kGlassTo, kGlassTop), cut);
        setGroupKind(project, kInsulationPanelKind, true);
        drawGroupElement(project, {Vec(kGlassFrom, kFrameHeight), Vec(kGlassTo, kFrameHeight),
                                   Vec(kGlassTo, kGlassTop), Vec(kGlassFrom, kGlassTop)});
    }
};

} // namespace special_elements_project
