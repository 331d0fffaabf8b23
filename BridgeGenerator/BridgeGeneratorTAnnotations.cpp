#include "BridgeGeneratorT.h"

#include "BridgeGenerator.h"
#include "BridgeGeneratorMinimumLength.h"

namespace Veltrin::bridge_t_node
{

namespace
{

using Point = BridgeGenerator::Point;

void addLetters(const Frame& f, BridgeGeneratorOutput& output)
{
    output.labels.emplace_back(Point{-0.4 * f.Dw, 0.0}, L"B");
    output.labels.emplace_back(Point{1.4 * f.Dw, 0.5 * f.Lt}, f.unheatedPosition == "top" ? L"C" : L"A");
    output.labels.emplace_back(Point{1.4 * f.Dw, -f.Dh - 0.5 * f.Lb},
                               f.unheatedPosition == "bottom" ? L"C" : L"A");
}

void addDimensions(const Frame& f, BridgeGeneratorOutput& output)
{
    output.dimensionLabels.push_back({f.Lh, {f.Dw + 0.5 * f.Lh, 0.2 * f.Dh}, 0.0});
    output.dimensionLabels.push_back({f.Lt, {-0.2 * f.Dt, 0.5 * f.Lt}, BridgeGenerator::quarterTurn});
    output.dimensionLabels.push_back(
        {f.Lb, {f.xb - 0.2 * f.Db, -f.Dh - 0.5 * f.Lb}, BridgeGenerator::quarterTurn});
}

// The first part too short, in the order horizontal, top, bottom.
void checkMinimumLengths(const Frame& f, const boost::shared_ptr<ci::UnitsManager>& units,
                         BridgeGeneratorOutput& output)
{
    using bridge_minimum_length::required;
    bridge_minimum_length::checkParts(
        {{f.Lh, required(f.Dh), "ISO 10211 WARNING: horizontal width must be at least",
          "min_horizontal_width"},
         {f.Lt, required(f.Dt), "ISO 10211 WARNING: top width must be at least", "min_top_width"},
         {f.Lb, required(f.Db), "ISO 10211 WARNING: bottom width must be at least", "min_bottom_width"}},
        units, output);
}

// The psi sections. Each part's "ext" line crosses or starts in the middle of
// the horizontal element, its "int" line starts at the room-side face; a
// double element carries the "ext" line as length 0 and the "int" line as
// length 1. The part bordering the unheated room (without one, the
// horizontal element) gets none.
void addSectionElements(const Frame& f, BridgeGeneratorOutput& output)
{
    const double xT = 0.5 * f.Dt;
    const double xB = f.xb + 0.5 * f.Db;
    const double yM = -0.5 * f.Dh;
    const bool ext = f.psiType == "ext" || f.psiType == "int_ext";
    const bool in = f.psiType == "int" || f.psiType == "int_ext";
    if (!ext && !in)
        return;

    // One candidate line: its end and width, and its "ext" and "int" starts.
    struct Line
    {
        Point extStart;
        Point intStart;
        Point end;
        double width;
        bool made;
    };
    const Line topWall{{xT, yM}, {xT, 0.0}, {xT, f.Lt}, 1.1 * f.Dt, f.topHasLayers};
    const Line bottomWall{{xB, yM}, {xB, -f.Dh}, {xB, f.yE}, 1.1 * f.Db, true};
    // The horizontal element's "int" line starts at the inner face of the
    // heated room's wall: the top wall's with the unheated room below, the
    // bottom wall's otherwise (they differ when the outer faces are flush).
    const Line horizontalAboveUnheated{{0.0, yM}, {f.Dt, yM}, {f.X, yM}, 1.1 * f.Dh, true};
    const Line horizontalBelowUnheated{{0.0, yM}, {f.xb + f.Db, yM}, {f.X, yM}, 1.1 * f.Dh, true};
    // With the unheated room below, the top wall's "ext" line crosses the
    // element from its lower face; above (or any other value), the bottom
    // wall's from the upper face.
    const Line topAboveUnheated{{xT, -f.Dh}, {xT, 0.0}, topWall.end, topWall.width, topWall.made};
    const Line bottomBelowUnheated{{xB, 0.0}, {xB, -f.Dh}, bottomWall.end, bottomWall.width, true};

    const Line* first = &topWall;
    const Line* second = &bottomWall;
    if (f.unheatedPosition == "bottom")
    {
        first = &topAboveUnheated;
        second = &horizontalAboveUnheated;
    }
    else if (f.unheatedPosition != "none")
    {
        first = &bottomBelowUnheated;
        second = &horizontalBelowUnheated;
    }
    for (const Line* line : {first, second})
    {
        if (!line->made)
            continue;
        if (ext && in)
            output.sectionElements.push_back(BridgeGenerator::markPsiLengths(
                BridgeGenerator::createSectionElement(line->extStart, line->end, line->intStart, line->end,
                                                      line->width),
                "ext_int"));
        else
            output.sectionElements.push_back(BridgeGenerator::markPsiLengths(
                BridgeGenerator::createSectionElement(ext ? line->extStart : line->intStart, line->end,
                                                      line->width),
                ext ? "ext" : "int"));
    }
}

void addBoundaryMarks(const Frame& f, BridgeGeneratorOutput& output)
{
    if (f.unheatedPosition != "top_external")
        BridgeGenerator::generateBoundaryPoints(false, f.Lt, -1, output);
    BridgeGenerator::generateBoundaryPoints(false, f.yE, -1, output);
    BridgeGenerator::generateBoundaryPoints(true, f.X, -1, output);
    BridgeGenerator::generateBoundaryPoints(false, 0.0, f.unheatedPosition == "top" ? 2 : 0, output);
    BridgeGenerator::generateBoundaryPoints(false, -f.Dh, f.unheatedPosition == "bottom" ? 2 : 0, output);
    BridgeGenerator::generateBoundaryPoints(true, 0.0, 1, output);
}

} // namespace

void annotate(const Frame& frame, const boost::shared_ptr<ci::UnitsManager>& units,
              BridgeGeneratorOutput& output)
{
    addLetters(frame, output);
    addDimensions(frame, output);
    checkMinimumLengths(frame, units, output);
    addSectionElements(frame, output);
    addBoundaryMarks(frame, output);
}

} // namespace Veltrin::bridge_t_node
