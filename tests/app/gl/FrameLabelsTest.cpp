// The canvas's labels of one frame placed in one pass: the kinds in their
// stated order whatever order the drawing steps hand them in, the steps and
// priorities within a kind, the writing where the rule put each label.

#include "FrameLabels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using Veltrin::FrameLabels;
using Veltrin::LabelBox;
using Veltrin::LabelKind;
using Veltrin::TextData;

TextData screen()
{
    TextData text;
    text.screenWidth = 400;
    text.screenHeight = 300;
    text.textScale = 1.0;
    return text;
}

// Slot i of a row of boxes 40 x 10, 20 pixels apart: wider than the gap.
LabelBox slot(int i)
{
    return {10.0 + 60.0 * i, 100.0, 40.0, 10.0};
}

// Every label asks for the same slots, the first preferred.
ci::geometry::LabelRequest slots(int count, int priority = 0)
{
    ci::geometry::LabelRequest request;
    for (int i = 0; i < count; ++i)
        request.candidates.push_back(slot(i));
    request.priority = priority;
    return request;
}

const char* nameOf(LabelKind kind)
{
    switch (kind)
    {
    case LabelKind::sectionElementValue:
        return "section-element value";
    case LabelKind::minimum:
        return "minimum";
    case LabelKind::isothermValue:
        return "isotherm value";
    case LabelKind::areaNumber:
        return "area number";
    case LabelKind::label3D:
        return "3D label";
    }
    return "?";
}

std::wstring tag(LabelKind kind)
{
    return L"kind " + std::to_wstring(static_cast<int>(kind));
}

// Labels of every kind competing for the same place, handed by the steps
// in an order unlike the stated one: the earlier kind keeps the preferred
// place, each later one takes the next free, and with one place too few
// the last kind is left out.
TEST(FrameLabelsTest, EveryKindInOneFrameTakesItsPlaceInTheStatedOrder)
{
    const std::vector<LabelKind> handed = {LabelKind::label3D, LabelKind::areaNumber, LabelKind::sectionElementValue,
                                           LabelKind::isothermValue, LabelKind::minimum};
    const std::vector<LabelKind> stated = {LabelKind::sectionElementValue, LabelKind::minimum,
                                           LabelKind::isothermValue, LabelKind::areaNumber, LabelKind::label3D};
    struct Case
    {
        const char* what;
        int places;
    };
    for (const Case& c : {Case{"a place for each", 5}, Case{"one place too few", 4}})
    {
        SCOPED_TRACE(c.what);
        TextData text = screen();
        FrameLabels frame;
        std::map<LabelKind, LabelBox> written;
        for (const LabelKind kind : handed)
        {
            // Each kind from a step of its own, as the canvas's drawing steps hand them.
            FrameLabels step;
            // A high priority of its own does not lift a label above an earlier kind.
            step.add(kind, slots(c.places, kind == LabelKind::label3D ? 100 : 0), text, tag(kind),
                     [&written, kind](TextData&, const ci::geometry::LabelPlacement& placed)
                     {
                         if (placed.placed())
                             written[kind] = placed.box;
                     });
            frame.take(std::move(step));
        }
        const auto placements = frame.placeAndWrite(text);
        ASSERT_EQ(placements.size(), handed.size());
        for (std::size_t rank = 0; rank < stated.size(); ++rank)
        {
            SCOPED_TRACE(nameOf(stated[rank]));
            const auto it = written.find(stated[rank]);
            if (static_cast<int>(rank) < c.places)
            {
                ASSERT_NE(it, written.end());
                EXPECT_EQ(it->second, slot(static_cast<int>(rank)));
            }
            else
                EXPECT_EQ(it, written.end()) << "left out";
        }
        // The boxes recorded for the hit test, in the order handed, with their texts.
        std::vector<std::wstring> recorded;
        std::vector<LabelBox> boxes;
        for (const LabelKind kind : handed)
            if (written.count(kind) != 0)
            {
                recorded.push_back(tag(kind));
                boxes.push_back(written[kind]);
            }
        EXPECT_EQ(text.placedLabels.texts(), recorded);
        EXPECT_EQ(text.placedLabels.boxes(), boxes);
        EXPECT_TRUE(frame.empty()) << "the collector is emptied by the pass";
    }
}

// Within a kind the step that handed its labels first keeps the place, then
// the label of higher priority within its step; labels already placed in
// the frame keep theirs; each label is written with the text scale it was
// measured with, the frame's put back afterwards.
TEST(FrameLabelsTest, WithinAKindStepsThenPrioritiesAndThePlacedBoxesStay)
{
    TextData text = screen();
    text.placedLabels.add(slot(0), L"earlier");
    std::vector<std::pair<std::wstring, LabelBox>> written;
    std::vector<double> scales;
    const auto record = [&](const std::wstring& name)
    {
        return [&written, &scales, name](TextData& at, const ci::geometry::LabelPlacement& placed)
        {
            scales.push_back(at.textScale);
            if (placed.placed())
                written.emplace_back(name, placed.box);
        };
    };
    FrameLabels frame;
    FrameLabels first;
    first.add(LabelKind::isothermValue, slots(4, 0), text, L"first step, low", record(L"first step, low"));
    text.textScale = 2.0;
    first.add(LabelKind::isothermValue, slots(4, 5), text, L"first step, high", record(L"first step, high"));
    text.textScale = 1.0;
    FrameLabels second;
    second.add(LabelKind::isothermValue, slots(4, 9), text, L"second step", record(L"second step"));
    frame.take(std::move(first));
    frame.take(std::move(second));
    frame.placeAndWrite(text);

    const std::vector<std::pair<std::wstring, LabelBox>> expected = {
        {L"first step, low", slot(2)}, {L"first step, high", slot(1)}, {L"second step", slot(3)}};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(scales, (std::vector<double>{1.0, 2.0, 1.0}));
    EXPECT_EQ(text.textScale, 1.0);
    EXPECT_EQ(text.placedLabels.texts(),
              (std::vector<std::wstring>{L"earlier", L"first step, low", L"first step, high", L"second step"}));
}

} // namespace
