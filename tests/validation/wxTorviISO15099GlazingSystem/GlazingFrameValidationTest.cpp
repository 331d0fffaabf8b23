// Source: ISO 15099:2003 centre-of-glass heat balance, reference values of
// GlazingReferenceValues.h (tests/validation/ci/heat_transfer_reference.py).
// The conductivities the glazing window shows and hands on with "Click to
// fill" must be those of the standard for the system the user described:
// the default 4-12-4 air unit in winter, the same unit in summer, with argon,
// with a 3.5 mm gap and as a four-pane unit.

#include "GlazingFrameDriving.h"
#include "GlazingReferenceValues.h"

namespace glazing_frame_validation_test
{

using namespace glazing_frame_test;
using namespace glazing_reference;

void expectGapConductivity(const ShownFrame& shown, int gap, double expected)
{
    ASSERT_GT(shown.frame->getGapResults().size(), static_cast<std::size_t>(gap));
    EXPECT_NEAR(shown.frame->getGapResults()[gap], expected, kRelativeTolerance * expected);
    // The cell shows the value rounded to four decimals.
    EXPECT_EQ(shown.cell(2 * gap + 1, 6), wxString::Format("%.4f", expected));
}

TEST(GlazingFrameValidationTest, GapConductivitiesAreTheStandardsForTheDescribedSystem)
{
    {
        SCOPED_TRACE("default 4-12-4 air, winter");
        ShownFrame shown;
        expectGapConductivity(shown, 0, kAir12Winter);
    }
    {
        SCOPED_TRACE("summer preset chosen");
        ShownFrame shown;
        chooseEnvironment(*shown.frame, 1);
        expectGapConductivity(shown, 0, kAir12Summer);
    }
    {
        SCOPED_TRACE("argon chosen in the gap's name cell");
        ShownFrame shown;
        chooseCell(shown.grid(), 1, 0, "Argon");
        expectGapConductivity(shown, 0, kArgon12Winter);
    }
    {
        SCOPED_TRACE("3.5 mm typed as the gap width");
        ShownFrame shown;
        typeCell(shown.grid(), 1, 1, "3.5mm");
        expectGapConductivity(shown, 0, kAir3p5Winter);
    }
    {
        SCOPED_TRACE("four panes");
        ShownFrame shown;
        typeParameter(*shown.frame, "layers", "4");
        for (int gap = 0; gap < 3; ++gap)
            expectGapConductivity(shown, gap, kFourPanesAirWinter[gap]);
    }
}

TEST(GlazingFrameValidationTest, ClickToFillHandsOnTheGapsComputedConductivity)
{
    ShownFrame shown;
    clickCell(shown.grid(), 1, shown.frame->getFillColumn());
    ASSERT_EQ(shown.materials.size(), 1u);
    const hc::Material& material = shown.materials.front();
    EXPECT_EQ(material.m_type, hc::Material::Standard);
    EXPECT_EQ(material.m_strName, L"Air");
    EXPECT_NEAR(material.m_conductivity.x, kAir12Winter, kRelativeTolerance * kAir12Winter);
    EXPECT_EQ(material.m_conductivity.y, material.m_conductivity.x);
    EXPECT_EQ(material.m_conductivity.z, material.m_conductivity.x);
}

} // namespace glazing_frame_validation_test
