#include "BridgeGenerator.h"

#include "BridgeGeneratorLayerFields.h"
#include "BridgeGeneratorT.h"

#include "parameter/Parameters.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrin
{

namespace
{

constexpr double thinNode = std::numeric_limits<double>::epsilon();

// A split of generateLayers: the depth at which the layers are cut (0 cuts
// nothing), and where the part beyond (or before) it starts and how far it
// runs.
struct Split
{
    double depth = 0.0;
    double start = 0.0;
    double length = 0.0;
};

// One depth band of a layer stack: the layers (or the parts of layers) from
// the previous band's end down to `to` run from `start` (an x coordinate
// along horizontal strips, a y coordinate along vertical ones) over `length`.
struct Band
{
    double to;
    double start;
    double length;
    bool splits = true; // whether its end cuts the layers even where the next band runs alike
};

constexpr double splitMargin = 0.001;

// Draws a layer stack cut into depth bands, like generateLayers with its two
// splits but with any number of cuts, also several in one layer: the pieces of
// a layer between two cuts follow the band they lie in. A cut within 0.001
// times the layer's thickness of one of its faces does not cut it. A layer is
// numbered on its first piece, when that is drawn. Returns the thickness
// drawn.
double drawBands(const ci::ParameterMap& list, const BridgeGenerator::Point& origin, double angle,
                 const std::vector<Band>& bands, const BridgeGenerator::MaterialsMap& materials,
                 BridgeGeneratorOutput& output)
{
    std::vector<ci::ParameterMap> layers;
    std::vector<std::string> keys;
    BridgeGenerator::getOrderedLayers(list, layers, keys);
    const double c = std::cos(angle), s = std::sin(angle);
    const bool alongX = angle == 0.0;
    const auto bandAt = [&](double depth) -> const Band&
    {
        for (const Band& band : bands)
            if (depth < band.to)
                return band;
        return bands.back();
    };
    double depth = 0.0;
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        const double t = bridge_layer_fields::thickness(layers[i]);
        if (!(t >= thinNode))
            continue;
        const double nearFace = depth, farFace = depth + t;
        std::vector<double> cuts = {nearFace};
        for (const Band& band : bands)
            if (band.to > nearFace + splitMargin * t && band.to < farFace - splitMargin * t)
                cuts.push_back(band.to);
        cuts.push_back(farFace);
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        std::vector<std::pair<double, const Band*>> pieces; // near face and band of each piece
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
            pieces.emplace_back(cuts[k], &bandAt(0.5 * (cuts[k] + cuts[k + 1])));
        for (std::size_t j = 0; j < pieces.size(); ++j)
        {
            const double top = -pieces[j].first;
            const double bottom = j + 1 < pieces.size() ? -pieces[j + 1].first : -farFace;
            const Band& band = *pieces[j].second;
            if (!(std::fabs(band.length) >= thinNode))
                continue;
            const BridgeGenerator::Point shift = alongX ? BridgeGenerator::Point{band.start, origin.y}
                                                        : BridgeGenerator::Point{origin.x, band.start};
            std::vector<BridgeGenerator::Point> polygon = {
                {0.0, top}, {0.0, bottom}, {band.length, bottom}, {band.length, top}};
            for (BridgeGenerator::Point& p : polygon)
                p = BridgeGenerator::Point{p.x * c - p.y * s, p.x * s + p.y * c} + shift;
            BridgeGenerator::generateLayerCommon(j == 0 ? static_cast<int>(i) : -1, polygon, materials,
                                                 keys[i], output, nullptr);
        }
        depth = farFace;
    }
    return depth;
}

std::vector<ci::ParameterMap> ordered(const ci::ParameterMap& list)
{
    std::vector<ci::ParameterMap> layers;
    std::vector<std::string> keys;
    BridgeGenerator::getOrderedLayers(list, layers, keys);
    return layers;
}

template <class T> T valueOr(const ci::ParameterMap& node, const char* key, T fallback)
{
    ci::get_param(key, node, fallback);
    return fallback;
}

using Point = BridgeGenerator::Point;
constexpr double unbounded = std::numeric_limits<double>::infinity();

// The T junction's layout: the parts' lists, widths and thicknesses, the
// options, and the places derived from them, in the order the drawing steps
// find them.
struct TJunction
{
    // Widths by key: horizontal, top, bottom, node (unused), balcony.
    std::vector<double> widths;
    std::vector<ci::ParameterMap> lists;
    const ci::ParameterMap& horizontalList() const { return lists[0]; }
    const ci::ParameterMap& topList() const { return lists[1]; }
    const ci::ParameterMap& bottomList() const { return lists[2]; }
    const ci::ParameterMap& nodeList() const { return lists[3]; }
    const ci::ParameterMap& balconyList() const { return lists[4]; }
    double Lh = 0.0, Lt = 0.0, Lb = 0.0, Lk = 0.0;

    std::vector<ci::ParameterMap> horizontal, top, bottom, nodeLayers, balcony;
    // The finishing depths of each list, outer and inner.
    double Ph1 = 0.0, Ph2 = 0.0, Pt1 = 0.0, Pt2 = 0.0, Pb1 = 0.0, Pb2 = 0.0, Pn1 = 0.0;
    bool hasBalcony = false;

    bool nodeOn = false;
    double NL = 0.0;
    bool aligned = false;
    bool fillTop = false, fillBottom = false, fillHorizontal = false;

    double Dt = 0.0, Db = 0.0, Dw = 0.0, Dn = 0.0, X = 0.0, Dh = 0.0, Dk = 0.0;
    double xb = 0.0, xi = 0.0, yE = 0.0;
    // Where the horizontal element's main layers start.
    double x0 = 0.0;

    // The node: its top depth S, strip length Ln (negative downwards), bottom
    // yN, drawn thickness TnStar, the height Hu of the element left below it,
    // and the balcony's upper face Yk.
    double S = 0.0, Ln = 0.0, yN = 0.0, TnStar = 0.0, Yk = 0.0, Hu = 0.0;

    double balconyEnd = 0.0;
    double completionX = 0.0, completionDepth = 0.0;
    bool nodeInCeilingFinish = false;
    double ceilingStart = 0.0;
    // With "top" the top list fills the junction below the node, when the
    // node leaves room there.
    bool topBelowNode = false;
    // Where the parts under the node end.
    double belowNodeEdge = 0.0;
};

// Draws the strips of the junction into the output.
struct TDrawing
{
    const BridgeGenerator::MaterialsMap& materials;
    BridgeGeneratorOutput& output;

    double bands(const ci::ParameterMap& list, const Point& origin, double angle, const std::vector<Band>& bands)
    {
        return drawBands(list, origin, angle, bands, materials, output);
    }

    // A strip with a shallow and a deep split, as generateLayers draws it, but
    // also cutting a layer that holds both split depths.
    double strip(const ci::ParameterMap& list, const Point& origin, double length, double angle, const Split& deep,
                 const Split& shallow)
    {
        const double plainStart = angle == 0.0 ? origin.x : origin.y;
        std::vector<Band> cut;
        if (shallow.depth > 0.0)
            cut.push_back({shallow.depth, shallow.start, shallow.length});
        if (deep.depth != 0.0)
        {
            cut.push_back({deep.depth, plainStart, length});
            cut.push_back({unbounded, deep.start, deep.length});
        }
        else
            cut.push_back({unbounded, plainStart, length});
        return bands(list, origin, angle, cut);
    }
};

// Reads the lists, widths and options of the node map; false when it holds
// no detail.
bool readT(const ci::ParameterMap& node, TJunction& j)
{
    if (!BridgeGenerator::getWidthsAndLayers(node, {"horizontal", "top", "bottom", "node", "balcony"}, j.widths,
                                             j.lists))
        return false;
    j.Lh = j.widths[0];
    j.Lt = j.widths[1];
    j.Lb = j.widths[2];
    j.Lk = j.widths[4];

    j.horizontal = ordered(j.horizontalList());
    j.top = ordered(j.topList());
    j.bottom = ordered(j.bottomList());
    j.nodeLayers = ordered(j.nodeList());
    j.balcony = ordered(j.balconyList());
    double unused = 0.0;
    BridgeGenerator::getLayersPlasterInfo(j.horizontal, j.Ph1, j.Ph2);
    BridgeGenerator::getLayersPlasterInfo(j.top, j.Pt1, j.Pt2);
    BridgeGenerator::getLayersPlasterInfo(j.bottom, j.Pb1, j.Pb2);
    BridgeGenerator::getLayersPlasterInfo(j.nodeLayers, j.Pn1, unused);
    j.hasBalcony = !j.balcony.empty();

    j.nodeOn = !j.nodeLayers.empty() && valueOr(node, "node", false);
    j.NL = valueOr(node, "node_lowering", 0.0);
    const std::string composition = valueOr(node, "node_composition", std::string());
    j.aligned = valueOr(node, "bottom_left_aligned", false);
    j.fillTop = composition == "top";
    j.fillBottom = composition == "bottom";
    j.fillHorizontal = composition == "horizontal";
    return true;
}

// The parts' thicknesses and the places of the walls and of the horizontal
// element's main layers.
void measureT(TJunction& j)
{
    j.Dt = BridgeGenerator::getLayersThickness(j.topList());
    j.Db = BridgeGenerator::getLayersThickness(j.bottomList());
    j.Dw = std::max(j.Dt, j.Db);
    if (j.nodeOn)
    {
        j.Dn = BridgeGenerator::getLayersThickness(j.nodeList());
        if (j.Dn < thinNode)
        {
            j.nodeOn = false;
            j.Dn = 0.0;
        }
        else
            j.Dw = std::max(j.Dw, j.Dn);
    }
    j.X = j.Lh + j.Dw;
    j.Dh = BridgeGenerator::getLayersThickness(j.horizontalList());
    j.Dk = BridgeGenerator::getLayersThickness(j.balconyList());
    j.xb = j.aligned ? 0.0 : j.Dt - j.Db;
    j.xi = j.xb + j.Db;
    j.yE = -j.Dh - j.Lb;

    if (j.nodeOn)
        j.x0 = j.fillHorizontal ? j.Pn1 : j.Dn;
    else if (j.fillTop)
        j.x0 = j.Dt - j.Pt2;
    else if (j.fillBottom)
        j.x0 = j.xi - j.Pb2;
    else if (j.fillHorizontal)
        j.x0 = j.aligned ? 0.0 : std::min(0.0, j.Dt - j.Db);
}

// The node in the horizontal element's structural band, when it is on and
// the band holds it; finds S, Ln, yN, TnStar, Yk and Hu.
void drawTNode(TJunction& j, TDrawing& d)
{
    if (!j.nodeOn)
        return;
    double Sh1 = 0.0, Sh2 = 0.0;
    BridgeGenerator::getLayersStructuralInfo(j.horizontal, Sh1, Sh2, nullptr);
    if (Sh2 == Sh1)
    {
        j.Hu = j.Dh - Sh2; // no band to hold the node
        return;
    }
    j.S = Sh1;
    const double reach = Sh2 - Sh1 + j.NL;
    j.Ln = reach == 0.0 ? j.Dh : -reach;
    j.yN = -j.S + j.Ln;
    if (j.hasBalcony)
    {
        double Sk1 = 0.0, Sk2 = 0.0;
        BridgeGenerator::getLayersStructuralInfo(j.balcony, Sk1, Sk2, nullptr);
        j.Yk = Sk1 - Sh1;
    }
    const double Ok = j.Dk == 0.0 ? 0.0 : std::min(std::max(0.0, -j.S - (j.Yk - j.Dk)), -j.Ln);
    // The node's outer finish stops under a balcony; with the horizontal
    // element filling the junction the top wall's finish runs down in its
    // place.
    Split shallow;
    if (j.hasBalcony)
        shallow = {j.Pn1, -j.S - Ok, j.Ln + Ok};
    else if (j.fillHorizontal)
        shallow = {j.Pn1, -j.S, 0.0};
    j.TnStar = BridgeGenerator::generateLayers(j.nodeList(), {0.0, -j.S}, j.Ln, BridgeGenerator::quarterTurn,
                                               d.materials, d.output, 0.0, 0.0, 0.0, shallow.depth, shallow.start,
                                               shallow.length);
    j.Hu = j.Dh - Sh2 - j.NL;
}

// Where the balcony ends, where the part that completes the junction stands,
// and where the ceiling finish starts.
void placeTJunction(TJunction& j)
{
    // The balcony reaches the node's outer finish. Without a node it stops
    // where the horizontal element starts, when that lies nearer the
    // outside: the two would otherwise share the same ground.
    j.balconyEnd = j.nodeOn ? j.Pn1 : std::min(j.Pn1, j.fillHorizontal ? j.x0 + j.Pb1 : j.x0);
    j.completionX = j.aligned ? 0.0 : std::min(0.0, j.xb);
    j.completionDepth = j.aligned ? j.x0 : j.TnStar - j.completionX;
    // A node lowered into the ceiling finish, or through it, pushes the
    // finish back to the node's inner face.
    j.nodeInCeilingFinish = j.Ln != 0.0 && j.yN < j.Ph2 - j.Dh;
    j.ceilingStart = j.nodeInCeilingFinish ? std::max(j.xi, j.TnStar) : j.xi;
    j.topBelowNode = j.fillTop && j.Hu > 0.0;
}

// The horizontal element, always to its far cut X. Its ceiling finish starts
// at the bottom wall's inner face; filled by itself, its upper finish starts
// at the top wall's inner finish and, with a node, its band behind the node.
void drawTHorizontal(const TJunction& j, TDrawing& d)
{
    const double X = j.X, x0 = j.x0;
    const Split upperFinish{j.Ph1, j.Dt - j.Pt2, X - j.Dt + j.Pt2};
    // The bottom list above the node stands on the node, from the bottom
    // wall's outer face or, where that lies inside, from the top wall's.
    // The element's layers above the node start where the part that fills
    // the junction ends, when the node is wider; with no part named to fill
    // it they run out to the outer face (to the balcony, when there is one).
    double aboveNodeStart = j.Dn;
    if (j.nodeOn && !j.fillTop && !j.fillBottom && !j.fillHorizontal)
        aboveNodeStart = j.hasBalcony ? j.Pn1 : 0.0;
    else if (j.nodeOn && j.fillTop)
        aboveNodeStart = std::min(j.Dn, j.Dt);
    else if (j.nodeOn && j.fillBottom)
        aboveNodeStart = std::min(j.Dn, j.completionX + std::min(j.completionDepth, j.Db));
    if (!j.fillHorizontal)
        d.strip(j.horizontalList(), {x0, 0.0}, X - x0, 0.0, {j.Dh - j.Ph2, j.ceilingStart, X - j.ceilingStart},
                aboveNodeStart < x0 ? Split{j.S, aboveNodeStart, X - aboveNodeStart} : Split{});
    else if (j.nodeOn && j.S == 0.0) // no band to hold the node: no split behind it
        d.strip(j.horizontalList(), {x0, 0.0}, X - x0, 0.0, {}, upperFinish);
    else if (j.nodeOn)
    {
        // Behind a node thinner than the bottom wall the ceiling finish
        // still starts at the wall's inner face.
        const double behindNode = std::max(j.Dn, j.ceilingStart);
        d.bands(j.horizontalList(), {x0, 0.0}, 0.0,
                {{j.Ph1, upperFinish.start, upperFinish.length},
                 {j.S, x0, X - x0},
                 {j.Dh - j.Ph2, j.Dn, X - j.Dn},
                 {unbounded, behindNode, X - behindNode}});
    }
    else
        d.strip(j.horizontalList(), {x0 + j.Pb1, 0.0}, X - x0 - j.Pb1, 0.0, {j.Dh - j.Ph2, j.xi, X - j.xi},
                upperFinish);
}

// The top wall, every strip to the top cut Lt.
void drawTTop(const TJunction& j, TDrawing& d)
{
    const double Lt = j.Lt;
    if (j.fillTop)
    {
        const Split shallow{j.hasBalcony ? j.Pt1 : 0.0, j.Yk, Lt - j.Yk};
        if (j.nodeOn)
            d.strip(j.topList(), {0.0, -j.S}, Lt + j.S, BridgeGenerator::quarterTurn, {j.TnStar, 0.0, Lt},
                    shallow);
        else
            d.strip(j.topList(), {0.0, j.Ph2 - j.Dh}, Lt + j.Dh - j.Ph2, BridgeGenerator::quarterTurn,
                    {j.Dt - j.Pt2, 0.0, Lt}, shallow);
        return;
    }
    const double yT = j.fillHorizontal ? -j.Ph1 : 0.0;
    const Split deep{j.fillHorizontal ? j.Dt - j.Pt2 : 0.0, 0.0, Lt};
    // Where the balcony stops short of the outer finish, the finish runs
    // down with the rest of the wall; where the bottom list fills the
    // junction up to y = 0, it starts there at the lowest.
    double finishStart = j.balconyEnd < j.Pn1 ? yT : j.Yk;
    if (j.fillBottom && j.S != 0.0)
        finishStart = std::max(finishStart, 0.0);
    const Split shallow = j.hasBalcony ? Split{j.Pn1, finishStart, Lt - finishStart}
                                       : Split{j.fillHorizontal && j.nodeOn ? j.Pn1 : 0.0, j.yN, Lt - j.yN};
    d.strip(j.topList(), {0.0, yT}, Lt - yT, BridgeGenerator::quarterTurn, deep, shallow);
}

// The bottom wall's layers beside a node rise to the node's bottom, and where
// they stand outside the node at least to the element's underside; beyond the
// node to the ceiling finish, and under a node lowered into the finish to the
// node; under a balcony the outer finish stops at the balcony.
void drawTBottomBesideNode(const TJunction& j, TDrawing& d, double Lw, double aStar, double cStar,
                           double underBalcony)
{
    const double xb = j.xb;
    const auto lengthAt = [&](double depth)
    {
        const double x = xb + depth;
        // A deep split depth of 0 splits nothing.
        double reach = depth < aStar || aStar == 0.0 ? Lw
                       : x < j.TnStar                ? std::min(cStar, j.Lb + j.Hu)
                                                     : cStar;
        if (depth < aStar && x < 0.0)
            reach = std::max(reach, j.Lb);
        if (j.hasBalcony && depth < j.Pb1 - xb && j.Dk != 0.0)
            reach = std::min(depth < aStar && x < 0.0 ? std::max(Lw, j.Lb) : Lw, underBalcony);
        return reach;
    };
    // The splits of the wall beside the node and under the balcony always
    // cut; where the node's and the outer face's lines cut too, only when the
    // length changes there.
    std::vector<std::pair<double, bool>> cuts = {{-xb, false}, {j.TnStar - xb, false}};
    if (aStar != 0.0)
        cuts.emplace_back(aStar, true);
    if (j.hasBalcony && j.Pb1 - xb != 0.0)
        cuts.emplace_back(j.Pb1 - xb, true);
    std::sort(cuts.begin(), cuts.end());
    std::vector<Band> bands;
    double from = 0.0;
    for (const auto& [cut, always] : cuts)
        if (cut > from)
        {
            const double reach = lengthAt(0.5 * (from + cut));
            if (!bands.empty() && !bands.back().splits && bands.back().length == reach)
                bands.back().to = cut;
            else
                bands.push_back({cut, j.yE, reach});
            bands.back().splits = always;
            from = cut;
        }
    const double deepest = lengthAt(from + 1.0);
    if (!bands.empty() && !bands.back().splits && bands.back().length == deepest)
        bands.back().to = unbounded;
    else
        bands.push_back({unbounded, j.yE, deepest});
    d.bands(j.bottomList(), {xb, j.yE}, BridgeGenerator::quarterTurn, bands);
}

// Under a node wider than what stands below it (the bottom wall's layers that
// rise to it, or the top list's layers that fill the junction below it), the
// horizontal element's layers below the node reach back to them.
void drawTBelowNode(const TJunction& j, TDrawing& d, double wallEdge)
{
    if (!(j.nodeOn && j.Ln != 0.0 && j.TnStar > j.belowNodeEdge))
        return;
    const double TnStar = j.TnStar, belowNodeEdge = j.belowNodeEdge;
    Split ceiling{j.Dh - j.Ph2, belowNodeEdge, std::max(0.0, wallEdge - belowNodeEdge)};
    if (!j.topBelowNode)
    {
        ceiling.start = std::max(j.xi, wallEdge);
        ceiling.length =
            j.fillHorizontal || j.nodeInCeilingFinish ? std::max(0.0, TnStar - ceiling.start) : 0.0;
    }
    d.strip(j.horizontalList(), {belowNodeEdge, 0.0}, TnStar - belowNodeEdge, 0.0, ceiling, {-j.yN, 0.0, 0.0});
    // The ceiling finish left under a node lowered into it, beyond the
    // bottom wall, when the top list fills below the node.
    const double finishStart = std::max(j.xi, wallEdge);
    if (j.topBelowNode && j.nodeInCeilingFinish && TnStar > finishStart)
        d.bands(j.horizontalList(), {finishStart, 0.0}, 0.0,
                {{std::max(-j.yN, j.Dh - j.Ph2), finishStart, 0.0},
                 {unbounded, finishStart, TnStar - finishStart}});
}

// The bottom wall: beside the node up to its bottom, beyond it up to the
// ceiling finish; then what lies under the node. Finds belowNodeEdge.
void drawTBottom(TJunction& j, TDrawing& d)
{
    const double Lw = j.fillTop ? j.Lb + std::min(0.0, j.Hu) : j.Lb + j.Hu;
    const double aStar = std::min(j.TnStar - j.xb, j.Db - j.Pb2);
    const double cStar = j.Lb + j.Ph2;
    const double underBalcony = std::max(0.0, j.Yk - j.Dk - j.yE);
    // Without a node the wall runs through the horizontal element to y = 0
    // when it fills the junction, otherwise it stops at the ceiling finish.
    // An aligned wall of another composition is drawn only to carry a
    // balcony.
    double length = Lw + j.Ph2;
    Split deep, shallow;
    if (j.fillBottom && !j.nodeOn)
    {
        length = Lw + j.Dh;
        deep = {j.Db - j.Pb2, j.yE, cStar};
    }
    else if (j.aligned && j.fillHorizontal && !j.nodeOn)
        shallow = {j.Pb1, j.yE, j.Dh + j.Lb - j.Ph1};
    // Its outer finish stops under a balcony.
    if (j.hasBalcony && !j.nodeOn)
    {
        // Where the top wall fills the junction without a node, only its
        // finish is cut out at the balcony's level: the outer finish rises
        // to the balcony.
        const double reach = shallow.depth != 0.0 ? shallow.length : length;
        shallow = {j.Pb1 - j.xb, j.yE,
                   j.fillTop     ? underBalcony
                   : j.Dk == 0.0 ? reach
                                 : std::min(reach, underBalcony)};
    }
    const bool drawn = j.hasBalcony || !j.aligned || j.fillTop || j.fillBottom || j.fillHorizontal;
    if (j.nodeOn && drawn)
        drawTBottomBesideNode(j, d, Lw, aStar, cStar, underBalcony);
    else if (drawn)
        d.strip(j.bottomList(), {j.xb, j.yE}, length, BridgeGenerator::quarterTurn, deep, shallow);

    const double wallEdge = j.xb + aStar;
    j.belowNodeEdge = j.topBelowNode ? std::min(j.Dt - j.Pt2, wallEdge) : wallEdge;
    drawTBelowNode(j, d, wallEdge);
}

// The rest of the junction: above the node from the bottom list, or below it
// from the top list.
void drawTJunctionRest(const TJunction& j, TDrawing& d)
{
    if (j.fillBottom && j.S != 0.0)
    {
        const Split shallow{j.hasBalcony ? j.Pb1 - j.completionX : 0.0, j.Yk > 0.0 ? -j.S : j.Yk,
                            j.Yk > 0.0 ? std::max(0.0, j.Yk - j.Dk + j.S) : std::max(0.0, -j.Yk)};
        d.strip(j.bottomList(), {j.completionX, -j.S}, j.S, BridgeGenerator::quarterTurn,
                {j.completionDepth, 0.0, 0.0}, shallow);
    }
    else if (j.fillTop && j.Hu > 0.0)
        d.strip(j.topList(), {0.0, -j.Dh}, j.Hu, BridgeGenerator::quarterTurn, {j.belowNodeEdge, 0.0, 0.0}, {});
}

// The balcony, from its free end. Stopped short by a horizontal element that
// fills the junction, its layers level with the element's upper finish still
// reach the top wall's outer face, under its finish.
void drawTBalcony(const TJunction& j, TDrawing& d)
{
    if (!j.hasBalcony)
        return;
    const Split besideFinish =
        j.fillHorizontal && j.balconyEnd < j.Pn1 ? Split{j.Yk + j.Ph1, -j.Lk, j.Lk} : Split{};
    d.strip(j.balconyList(), {-j.Lk, j.Yk}, j.Lk + j.balconyEnd, 0.0, {}, besideFinish);
}

bridge_t_node::Frame frameOf(const TJunction& j, const ci::ParameterMap& node)
{
    bridge_t_node::Frame frame;
    frame.Lh = j.Lh;
    frame.Lt = j.Lt;
    frame.Lb = j.Lb;
    frame.Dh = j.Dh;
    frame.Dt = j.Dt;
    frame.Db = j.Db;
    frame.Dw = j.Dw;
    frame.X = j.X;
    frame.xb = j.xb;
    frame.yE = j.yE;
    frame.topHasLayers = !j.top.empty();
    frame.unheatedPosition = valueOr(node, "unheated_position", std::string("none"));
    frame.psiType = valueOr(node, "psi_type", std::string("int_ext"));
    return frame;
}

} // namespace

void BridgeGenerator::generateT1(const ci::ParameterMap& node, const MaterialsMap& materials,
                                 const boost::shared_ptr<ci::UnitsManager>& units,
                                 BridgeGeneratorOutput& output)
{
    TJunction j;
    if (!readT(node, j))
        return;
    output.flowDirectionHint = 2;
    output.cavitiesDefaultFlowDirection = 0;
    output.gravityDirection = 3;
    measureT(j);
    TDrawing d{materials, output};
    drawTNode(j, d);
    placeTJunction(j);
    drawTHorizontal(j, d);
    drawTTop(j, d);
    drawTBottom(j, d);
    drawTJunctionRest(j, d);
    drawTBalcony(j, d);
    bridge_t_node::annotate(frameOf(j, node), units, output);
}

} // namespace Veltrin
