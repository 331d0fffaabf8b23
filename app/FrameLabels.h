#pragma once

// The automatic labels of one canvas frame, placed together: every drawing
// step hands its label requests (the boxes a label may take, its line or
// path, its priority among its own) with the way to write it, and one call
// of the label box rule (ci/src/geometry/LabelBoxLayout.h) places them all
// by their kind, then writes them where the rule put them. A step drawn on
// its own (a test, a bench) places and writes its labels when it hands them.

#include "RenderingContext.h"

#include "geometry/LabelBoxLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace Veltrin
{

// The kinds of automatic labels, in the order they take their places: a
// label of an earlier kind keeps its place where one of a later kind would
// cover it, and the later one moves or is left out.
enum class LabelKind
{
    sectionElementValue,
    minimum,
    isothermValue,
    areaNumber,
    label3D,
};

class FrameLabels
{
public:
    // Writes one label where the rule put it; called for a label left out
    // too (placement.placed() false), which most kinds skip. The text data
    // has the font and text scale the label was measured with.
    using Write = std::function<void(TextData&, const ci::geometry::LabelPlacement&)>;
    // Drawing that goes over the labels once they are written (a marker a
    // label stands beside).
    using Overlay = std::function<void()>;

    // A label of `kind`; `recorded` is the text kept with its box among the
    // frame's placed labels. Labels of one kind and one step are placed by
    // their priority, then in the order added.
    void add(LabelKind kind, ci::geometry::LabelRequest request, const TextData& text, std::wstring recorded,
             Write write);
    void addOverlay(Overlay overlay);
    // Moves the labels of a later step of the same frame into this one.
    void take(FrameLabels&& step);

    bool empty() const { return m_entries.empty() && m_overlays.empty(); }
    std::size_t size() const { return m_entries.size(); }

    // Places every label by one call of the rule: inside the screen of
    // `text`, clear of the boxes already in text.placedLabels and two scaled
    // pixels from each other, by kind, then step, then priority. Records the
    // placed ones in text.placedLabels in the order they were added, writes
    // them, draws the overlays and empties the collector. Returns the
    // placements in the order the labels were added.
    std::vector<ci::geometry::LabelPlacement> placeAndWrite(TextData& text);

private:
    struct Entry
    {
        LabelKind kind = LabelKind::sectionElementValue;
        int step = 0;
        ci::geometry::LabelRequest request;
        std::wstring recorded;
        FontPtr font;
        double textScale = 0.0;
        Write write;
    };

    std::vector<Entry> m_entries;
    std::vector<Overlay> m_overlays;
    int m_steps = 1;
};

// The label pass of the drawing steps in its scope: when no frame collects
// labels yet (a step drawn on its own), it installs a collector of its own
// into `text`, and places and writes what was handed to it when the scope
// ends (declare it first, so that the labels go over what the scope drew,
// with the scope's GL state put back); inside a frame that collects, it
// leaves the labels to that frame.
class LabelPass
{
public:
    explicit LabelPass(TextData& text);
    ~LabelPass();
    LabelPass(const LabelPass&) = delete;
    LabelPass& operator=(const LabelPass&) = delete;

    // Places and writes the labels of this pass now, when it collects its own.
    void finish();

private:
    TextData& m_text;
    FrameLabels m_labels;
    bool m_bOwn = false;
};

// Hands a step's labels to the frame that collects them (text.frameLabels),
// or, for a step drawn on its own, places and writes them at once.
void handLabels(TextData& text, FrameLabels&& step);

} // namespace Veltrin
