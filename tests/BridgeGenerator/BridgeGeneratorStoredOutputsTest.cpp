// The generator's outputs bit for bit as the build of their stored file gave
// them: the default detail of every node type in full, and a digest of each
// detail of the T node's sweep over its options. A change meant to keep the
// results (a function split into steps, a shared helper) must leave them all.

#include "BridgeGeneratorTSupport.h"

#include "../ci/support/StoredNumbers.h"

#include "heat_conduction_2d/SectionElement.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltrin::test
{
namespace
{

using stored_numbers::Record;

// Flattens one generated detail into named entries in a fixed order, so that both tests below
// describe an output the same way: the first compares the entries themselves, the second only a
// digest of them. List entries carry their position in the key, so a piece that is added, dropped
// or moved changes the keys or the values under them. Renaming a key here therefore changes the
// record even when the generator's results stay the same.
void addOutput(Record& r, const BridgeGeneratorOutput& output)
{
    r.add("inputError", output.inputError);
    r.add("warnings", output.warnings);
    for (std::size_t i = 0; i < output.lines.size(); ++i)
        r.addPoint("line " + std::to_string(i), output.lines[i]);
    for (std::size_t i = 0; i < output.areaMaterials.size(); ++i)
    {
        const std::string k = "area " + std::to_string(i);
        const auto& [seed, material] = output.areaMaterials[i];
        r.addPoint(k + " seed", seed);
        r.add(k + " material", material.m_strName);
        // Of the conductivity only the x component enters the record.
        r.add(k + " conductivity", material.m_conductivity.x);
    }
    // The two numbers of an outline share one entry: a first line of 8 with 4 points is recorded
    // as "8 4".
    for (std::size_t i = 0; i < output.areaOutlines.size(); ++i)
        r.add("outline " + std::to_string(i),
              std::to_string(output.areaOutlines[i].firstLine) + " " +
                  std::to_string(output.areaOutlines[i].points));
    for (std::size_t i = 0; i < output.boundaryPoints.size(); ++i)
    {
        r.addPoint("boundary point " + std::to_string(i), output.boundaryPoints[i].first);
        r.add("boundary id " + std::to_string(i), output.boundaryPoints[i].second);
    }
    for (std::size_t i = 0; i < output.labels.size(); ++i)
    {
        r.addPoint("label " + std::to_string(i), output.labels[i].first);
        r.add("label text " + std::to_string(i), output.labels[i].second);
    }
    for (std::size_t i = 0; i < output.dimensionLabels.size(); ++i)
    {
        const auto& d = output.dimensionLabels[i];
        const std::string k = "dimension " + std::to_string(i);
        r.add(k + " length", d.length);
        r.addPoint(k + " centre", d.centre);
        r.add(k + " angle", d.angle);
    }
    for (std::size_t i = 0; i < output.sectionElements.size(); ++i)
    {
        const auto& e = *output.sectionElements[i];
        const std::string k = "section element " + std::to_string(i);
        // The two point lists are walked in step up to the end of the shorter one, so neither is
        // read past its end.
        for (std::size_t j = 0; j < e.m_v1.size() && j < e.m_v2.size(); ++j)
        {
            r.addPoint(k + " v1 " + std::to_string(j), e.m_v1[j]);
            r.addPoint(k + " v2 " + std::to_string(j), e.m_v2[j]);
        }
        r.add(k + " width", e.m_width);
        r.add(k + " length offset", e.m_lengthOffset);
        r.add(k + " width offset", e.m_widthOffset);
        r.addMap(k + " options", e.m_parameterMap);
    }
    for (std::size_t i = 0; i < output.boundaries.size(); ++i)
        r.addMap("boundary " + std::to_string(i), output.boundaries[i]);
    r.add("flowDirectionHint", output.flowDirectionHint);
    r.add("cavitiesDefaultFlowDirection", output.cavitiesDefaultFlowDirection);
    r.add("gravityDirection", output.gravityDirection);
    r.addMap("minimumLengths", output.minimumLengths);
}

BridgeGeneratorOutput generated(const BridgeGeneratorInput& input)
{
    // Each call starts from a fresh output, so nothing of an earlier detail can remain in the
    // lists. A refused input is not asserted here; its message goes into the record as the
    // inputError entry.
    BridgeGeneratorOutput output;
    BridgeGenerator::generate(input, {}, output);
    return output;
}

TEST(BridgeGeneratorStoredOutputsTest, DefaultDetailOfEveryNodeType)
{
    for (const char* type : {"__wall1__", "__t1__", "__l1__", "__ceiling1__", "__ceiling2__"})
    {
        SCOPED_TRACE(type);
        Record record;
        addOutput(record, generated(defaultInput(type)));
        // Each type has a stored file of its own, and the name keeps the underscores: "__t1__"
        // gives "bridge_generator__t1__.txt".
        stored_numbers::expectStored(record, std::string("bridge_generator") + type + ".txt");
    }
}

TEST(BridgeGeneratorStoredOutputsTest, SweepOfTheTNodeOptions)
{
    Record record;
    for (const SweepCase& c : sweepCases())
    {
        // Each case fills its own record, so its digest depends on that case alone and a
        // difference leads back to one case name.
        Record detail;
        addOutput(detail, generated(c.input()));
        record.addDigest(c.name(), detail);
    }
    // Compared once after the loop, because a single file holds the digests of the whole sweep.
    stored_numbers::expectStored(record, "bridge_generator_t1_sweep.txt");
}

} // namespace
} // namespace Veltrin::test
