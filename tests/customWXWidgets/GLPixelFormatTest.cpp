// GLEW first: the GL files of this executable may share a unity batch.
#include <GL/glew.h>

#include "wxTorviGLCtrl/GLPixelFormat.h"
#include "wxTorviGLCtrl/TorviGLCanvas.h"

#include <gtest/gtest.h>

#include <wx/glcanvas.h>

#include <memory>
#include <set>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;

// Copies up to and including the first zero, so expected lists must end in 0 as well. The length
// limit keeps the loop inside the array if the terminator is missing, and such a list then shows
// up as a failed comparison.
std::vector<int> usedPart(const int* list)
{
    std::vector<int> used;
    for (int i = 0; i < kGLAttributesListLength; ++i)
    {
        used.push_back(list[i]);
        if (list[i] == 0)
            break;
    }
    return used;
}

// Takes over an array made with new[] and frees it on return; the result is a copy, so it stays
// valid. Pass only a list that nobody else deletes.
std::vector<int> ownedList(int* list)
{
    const std::unique_ptr<int[]> owner(list);
    return usedPart(list);
}

// A display that offers the listed depth sizes, with up to `maxSamples`
// samples at each; it records every list it is asked about.
class RecordingProbe
{
public:
    RecordingProbe(std::set<int> depths, int maxSamples)
        : m_depths(std::move(depths)), m_iMaxSamples(maxSamples)
    {
    }

    // The returned function holds a pointer to this object and writes to its record, so the object
    // must outlive it and stay in place.
    GLDisplayProbe probe()
    {
        return [this](const int* list)
        {
            // Recorded before the answer is worked out, so that refused lists appear in the record
            // too.
            m_asked.push_back(usedPart(list));
            // -1 is in none of the offered sets, so a list that names no depth is refused. A list
            // that names no sample count is taken as 0 samples, which fits any limit used here.
            int depth = -1;
            int samples = 0;
            // Attributes with a value fill two entries, and the extra ++i steps over the value so
            // that it is not mistaken for an attribute. The RGBA and double-buffer entries stand
            // alone and need no step.
            for (int i = 0; list[i] != 0; ++i)
            {
                if (list[i] == WX_GL_DEPTH_SIZE)
                    depth = list[++i];
                else if (list[i] == WX_GL_SAMPLES)
                    samples = list[++i];
                else if (list[i] == WX_GL_SAMPLE_BUFFERS)
                    ++i;
            }
            return m_depths.count(depth) > 0 && samples <= m_iMaxSamples;
        };
    }

    // The depth sizes asked about, in order.
    std::vector<int> askedDepths() const
    {
        std::vector<int> depths;
        // The bound i + 1 < size keeps the read of the value after the attribute inside the list.
        for (const auto& list : m_asked)
            for (std::size_t i = 0; i + 1 < list.size(); ++i)
                if (list[i] == WX_GL_DEPTH_SIZE)
                    depths.push_back(list[i + 1]);
        return depths;
    }

    const std::vector<std::vector<int>>& asked() const { return m_asked; }

private:
    std::set<int> m_depths;
    int m_iMaxSamples;
    std::vector<std::vector<int>> m_asked;
};

const std::set<int> kAllDepths{8, 16, 24, 32};

TEST(GLPixelFormatTest, AttributeListsFollowTheFlagsAndTheSampleCount)
{
    constexpr int RGBA = WX_GL_RGBA, DB = WX_GL_DOUBLEBUFFER, DEPTH = WX_GL_DEPTH_SIZE,
                  SB = WX_GL_SAMPLE_BUFFERS, S = WX_GL_SAMPLES;
    struct Case
    {
        long flags;
        int samples;
        std::vector<int> expected;
    };
    // Bit 1 of the flags adds double buffering. Bit 2 adds the sample entries, but only together
    // with a sample count above 0: flags 2 with 0 samples and flags 0 with 4 samples both give the
    // plain list.
    const Case cases[] = {
        {0, 0, {RGBA, DEPTH, 24, 0}},     {0, 4, {RGBA, DEPTH, 24, 0}},
        {1, 0, {RGBA, DB, DEPTH, 24, 0}}, {1, 4, {RGBA, DB, DEPTH, 24, 0}},
        {2, 0, {RGBA, DEPTH, 24, 0}},     {2, 4, {RGBA, DEPTH, 24, SB, 1, S, 4, 0}},
        {3, 0, {RGBA, DB, DEPTH, 24, 0}}, {3, 4, {RGBA, DB, DEPTH, 24, SB, 1, S, 4, 0}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ownedList(newGLAttributesList(c.flags, 24, c.samples)), c.expected)
            << "flags " << c.flags << ", samples " << c.samples;
        // The canvas offers the same function as a static member; both ways in have to give equal
        // lists.
        EXPECT_EQ(ownedList(TorviGLCanvas::newAttributesList(c.flags, 24, c.samples)), c.expected)
            << "through the canvas, flags " << c.flags << ", samples " << c.samples;
    }
    // The whole array is there for the toolkit to read; past the terminator it is zero.
    const std::unique_ptr<int[]> list(newGLAttributesList(3, 24, 4));
    EXPECT_EQ(list[kGLAttributesListLength - 1], 0);
}

TEST(GLPixelFormatTest, DepthSearchGoesDownFromTheRequestToTheFirstAcceptedCandidate)
{
    struct Case
    {
        int requested;
        std::set<int> offered;
        int expected;
        bool expectedOk;
        std::vector<int> expectedAsked;
    };
    // `expectedAsked` fixes the order of the search and where it ends. For request 24 with only 16
    // offered, 24 is refused, 16 is accepted and 8 is never asked about.
    const Case cases[] = {
        {20, kAllDepths, 20, false, {}}, // not a candidate: not probed at all
        {24, {16}, 16, true, {24, 16}},  // 32 is never tried
        {32, kAllDepths, 32, true, {32}}, {16, {8, 32}, 8, true, {16, 8}},
        {24, {}, 24, false, {24, 16, 8}}, // nothing accepted: the request, flag false
        {8, {16, 24, 32}, 8, false, {8}},
    };
    for (const Case& c : cases)
    {
        RecordingProbe display(c.offered, 0);
        // Starts as the opposite of the expected flag, so a search that forgets to write the flag
        // fails the row.
        bool ok = !c.expectedOk;
        EXPECT_EQ(supportedGLDepthBits(1, c.requested, 0, &ok, display.probe()), c.expected)
            << "request " << c.requested;
        EXPECT_EQ(ok, c.expectedOk) << "request " << c.requested;
        EXPECT_EQ(display.askedDepths(), c.expectedAsked) << "request " << c.requested;
    }

    RecordingProbe display({16}, 0);
    EXPECT_EQ(TorviGLCanvas::getSupportedDepthBits(1, 24, 0, nullptr, display.probe()), 16)
        << "the result flag is optional";
}

TEST(GLPixelFormatTest, DepthSearchAsksWithTheSampleCount)
{
    // Each depth is offered, but with 2 samples at most. The question for 4 samples is therefore
    // refused at whatever depth it is asked, and the search ends with the requested 24 and a false
    // flag.
    RecordingProbe display(kAllDepths, 2);
    bool ok = true;
    EXPECT_EQ(supportedGLDepthBits(3, 24, 4, &ok, display.probe()), 24);
    EXPECT_FALSE(ok) << "4 samples are not offered at any depth";
    // Fatal, because front() on an empty record would be undefined.
    ASSERT_FALSE(display.asked().empty());
    EXPECT_EQ(display.asked().front(), (std::vector<int>{WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24,
                                                         WX_GL_SAMPLE_BUFFERS, 1, WX_GL_SAMPLES, 4, 0}));
}

TEST(GLPixelFormatTest, BestListTakesTheFirstOfferedSampleCountOrNoMultisampling)
{
    constexpr int RGBA = WX_GL_RGBA, DB = WX_GL_DOUBLEBUFFER, DEPTH = WX_GL_DEPTH_SIZE,
                  SB = WX_GL_SAMPLE_BUFFERS, S = WX_GL_SAMPLES;
    struct Case
    {
        const char* what;
        long flags;
        int depth;
        int samples;
        std::set<int> offeredDepths;
        int offeredSamples;
        std::vector<int> expected;
    };
    // The requested count is an upper limit: 8 asked with 4 offered gives 4, but 2 asked with 8
    // offered stays at 2. Flags 1 lack the multisampling bit and still get sample entries, so the
    // sample count decides here; with count 0 or no samples offered, the entries are left out even
    // for flags 3. The depth may drop as well, as from 24 to 16 in the last row.
    const Case cases[] = {
        {"8 samples asked, 4 offered", 1, 24, 8, kAllDepths, 4, {RGBA, DB, DEPTH, 24, SB, 1, S, 4, 0}},
        {"4 asked and offered", 1, 24, 4, kAllDepths, 4, {RGBA, DB, DEPTH, 24, SB, 1, S, 4, 0}},
        {"2 asked, 8 offered", 1, 24, 2, kAllDepths, 8, {RGBA, DB, DEPTH, 24, SB, 1, S, 2, 0}},
        {"no multisampling, double buffered", 1, 24, 4, kAllDepths, 0, {RGBA, DB, DEPTH, 24, 0}},
        {"no multisampling, single buffered", 0, 24, 4, kAllDepths, 0, {RGBA, DEPTH, 24, 0}},
        {"the multisampling flag without it", 3, 24, 4, kAllDepths, 0, {RGBA, DB, DEPTH, 24, 0}},
        {"samples 0 despite the flag", 3, 24, 0, kAllDepths, 8, {RGBA, DB, DEPTH, 24, 0}},
        {"samples 0, smaller depth", 1, 32, 0, {16}, 8, {RGBA, DB, DEPTH, 16, 0}},
        {"multisampled at a smaller depth", 1, 24, 4, {16}, 4, {RGBA, DB, DEPTH, 16, SB, 1, S, 4, 0}},
    };
    for (const Case& c : cases)
    {
        RecordingProbe display(c.offeredDepths, c.offeredSamples);
        EXPECT_EQ(ownedList(newBestGLAttributesList(c.flags, c.depth, c.samples, display.probe())),
                  c.expected)
            << c.what;
        // A new probe for the second call, so that the two searches do not share a record.
        RecordingProbe again(c.offeredDepths, c.offeredSamples);
        EXPECT_EQ(ownedList(TorviGLCanvas::newBestAttributesList(c.flags, c.depth, c.samples, again.probe())),
                  c.expected)
            << "through the canvas: " << c.what;
    }
}

} // namespace
