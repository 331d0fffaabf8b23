#pragma once

// A project document holding a window section: a frame 70 mm deep and 100 mm
// high under a glazing 24 mm thick and 200 mm high, the room on the left, the
// outside on the right, adiabatic cuts at the bottom of the frame and the top
// of the glazing. It carries two elements groups, built through the document's
// own graph as the Elements tab builds them:
// - group 0 (results "elements_1"), bridge section elements: the frame element
//   (type "10077_frame", with a monthly Glaser analysis) and the panel element
//   (type "10077_insulation_glazing") across the glazing;
// - group 1 (results "elements_2"), the EN ISO 10077-2 insulation panel, its
//   closed path drawn over the glazing, without automatic elements.
// The Uf of the frame is computed from group 0's elements, which the frame
// calculation pairs with "elements_1".

#include "PlaneWallDocument.h"

#include "../validation/lib_core/SpecialElementsProjectFixture.h"

namespace Veltrin::test
{

struct WindowSection
{
    static constexpr double kFrameDepth = 0.07, kFrameHeight = 0.1;
    static constexpr double kGlassFrom = 0.023, kGlassTo = 0.047, kGlassTop = 0.3;
    static constexpr double kFrameConductivity = 0.2, kGlassConductivity = 1.0;
    static constexpr double kInsideAir = 20.0, kOutsideAir = 0.0;
    // EN ISO 6946 table 7, horizontal heat flow; EN ISO 10077-2 uses the same for the panel.
    static constexpr double kRsi = 0.13, kRse = 0.04;
    static constexpr int kSectionElementsGroup = 0, kPanelGroup = 1;

    // The panel group's closed path over the glazing; without it and without
    // `panelSectionElements` the group holds nothing for an insulation-panel run.
    bool drawPanel = true;
    // Gives the panel group a section element of its own across the glazing.
    bool panelSectionElements = false;
    // A third environment under the frame (a sill at `kSillAir`) in place of the adiabatic cut;
    // the room and the outside stay the main couple.
    bool sill = false;
    static constexpr double kSillAir = 10.0;

    int inside = -1, outside = -1, cut = -1, sillId = -1;
    special_elements_project::SectionElementList elements; // group 0's, in order

    double panelLength() const { return kGlassTop - kFrameHeight; }
    double panelThickness() const { return kGlassTo - kGlassFrom; }

    void build(ProjectData& document)
    {
        using namespace special_elements_project;
        DriverProject editors;
        editors.graph = document.getValidatorGraph();

        editors.drawRectangle(0, 0, kFrameDepth, kFrameHeight);
        editors.drawRectangle(kGlassFrom, kFrameHeight, kGlassTo, kGlassTop);
        editors.fill(Vec(kFrameDepth / 2, kFrameHeight / 2), solidMaterial(L"frame", kFrameConductivity));
        editors.fill(Vec((kGlassFrom + kGlassTo) / 2, (kFrameHeight + kGlassTop) / 2),
                     solidMaterial(L"glass", kGlassConductivity, 2500.0, 750.0));
        inside = editors.environmentAir(L"Internal", kInsideAir, kRsi);
        outside = editors.environmentAir(L"External", kOutsideAir, kRse);
        cut = editors.adiabatic(L"Cut");
        editors.assign(Vec(0, 0), Vec(0, kFrameHeight), inside);
        editors.assign(Vec(0, kFrameHeight), Vec(kGlassFrom, kFrameHeight), inside);
        editors.assign(Vec(kGlassFrom, kFrameHeight), Vec(kGlassFrom, kGlassTop), inside);
        editors.assign(Vec(kFrameDepth, 0), Vec(kFrameDepth, kFrameHeight), outside);
        editors.assign(Vec(kGlassTo, kFrameHeight), Vec(kFrameDepth, kFrameHeight), outside);
        editors.assign(Vec(kGlassTo, kFrameHeight), Vec(kGlassTo, kGlassTop), outside);
        if (sill)
            sillId = editors.environmentAir(L"Sill", kSillAir, kRsi);
        editors.assign(Vec(0, 0), Vec(kFrameDepth, 0), sill ? sillId : cut);
        editors.assign(Vec(kGlassFrom, kGlassTop), Vec(kGlassTo, kGlassTop), cut);

        // Group 0: the user's section elements. Each width line crosses its part from the room
        // to the outside surface; the lengths are bf and bp of EN ISO 10077-2.
        const double glassCentre = (kGlassFrom + kGlassTo) / 2;
        auto frame = sectionElement(Vec(kFrameDepth / 2, 0), Vec(kFrameDepth / 2, kFrameHeight),
                                    kFrameDepth + 0.02, "10077_frame");
        frame->m_parameterMap["name"] = std::wstring(L"Frame");
        boost::any_cast<ParameterMap&>(frame->m_parameterMap.at("glaser_analysis"))["type"] =
            std::string("montly_13788");
        auto panel = sectionElement(Vec(glassCentre, kFrameHeight), Vec(glassCentre, kGlassTop),
                                    panelThickness() + 0.02, "10077_insulation_glazing");
        panel->m_parameterMap["name"] = std::wstring(L"Panel");
        elements = {frame, panel};
        setGroupKind(editors, kSectionElementsKind, false, kSectionElementsGroup);
        setSectionElements(editors, elements, kSectionElementsGroup);

        // Group 1: the insulation panel over the glazing.
        editors.graph->addElementsGroup(0);
        ASSERT_EQ(editors.graph->getNumElementsGroupValidators(0), 2);
        setGroupKind(editors, kInsulationPanelKind, false, kPanelGroup);
        if (panelSectionElements)
        {
            auto own = sectionElement(Vec(glassCentre, kFrameHeight), Vec(glassCentre, kGlassTop),
                                      panelThickness() + 0.02, "10077_insulation_glazing");
            setSectionElements(editors, {own}, kPanelGroup);
        }
        if (drawPanel)
            drawGroupElement(editors,
                             {Vec(kGlassFrom, kFrameHeight), Vec(kGlassTo, kFrameHeight),
                              Vec(kGlassTo, kGlassTop), Vec(kGlassFrom, kGlassTop)},
                             kPanelGroup);
    }
};

} // namespace Veltrin::test
