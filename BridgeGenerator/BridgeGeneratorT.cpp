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

} // namespace

void BridgeGenerator::generateT1(const ci::ParameterMap& node, const MaterialsMap& materials,
                                 const boost::shared_ptr<ci::UnitsManager>& units,
                                 BridgeGeneratorOutput& output)
{
    // Widths by key: horizontal, top, bottom, node (unused), balcony.
    std::vector<double> widths;
    std::vector<ci::ParameterMap> lists;
    if (!getWidthsAndLayers(node, {"horizontal", "top", "bottom", "node", "balcony"}, widths, lists))
        return;
    const ci::ParameterMap& horizontalList = lists[0];
    const ci::ParameterMap& topList = lists[1];
    const ci::ParameterMap& bottomList = lists[2];
    const ci::ParameterMap& nodeList = lists[3];
    const ci::ParameterMap& balconyList = lists[4];
    const double Lh = widths[0];
    const double Lt = widths[1];
    const double Lb = widths[2];
    const double Lk = widths[4];

    const std::vector<ci::ParameterMap> horizontal = ordered(horizontalList);
    const std::vector<ci::ParameterMap> top = ordered(topList);
    const std::vector<ci::ParameterMap> bottom = ordered(bottomList);
    const std::vector<ci::ParameterMap> nodeLayers = ordered(nodeList);
    const std::vector<ci::ParameterMap> balcony = ordered(balconyList);
    double Ph1 = 0.0, Ph2 = 0.0, Pt1 = 0.0, Pt2 = 0.0, Pb1 = 0.0, Pb2 = 0.0, Pn1 = 0.0, unused = 0.0;
    getLayersPlasterInfo(horizontal, Ph1, Ph2);
    getLayersPlasterInfo(top, Pt1, Pt2);
    getLayersPlasterInfo(bottom, Pb1, Pb2);
    getLayersPlasterInfo(nodeLayers, Pn1, unused);
    const bool hasBalcony = !balcony.empty();

    output.flowDirectionHint = 2;
    output.cavitiesDefaultFlowDirection = 0;
    output.gravityDirection = 3;

    bool nodeOn = !nodeLayers.empty() && valueOr(node, "node", false);
    const double NL = valueOr(node, "node_lowering", 0.0);
    const std::string composition = valueOr(node, "node_composition", std::string());
    const bool aligned = valueOr(node, "bottom_left_aligned", false);
    const bool fillTop = composition == "top";
    const bool fillBottom = composition == "bottom";
    const bool fillHorizontal = composition == "horizontal";

    const double Dt = getLayersThickness(topList);
    const double Db = getLayersThickness(bottomList);
    double Dw = std::max(Dt, Db);
    double Dn = 0.0;
    if (nodeOn)
    {
        Dn = getLayersThickness(nodeList);
        if (Dn < thinNode)
        {
            nodeOn = false;
            Dn = 0.0;
        }
        else
            Dw = std::max(Dw, Dn);
    }
    const double X = Lh + Dw;
    const double Dh = getLayersThickness(horizontalList);
    const double Dk = getLayersThickness(balconyList);
    const double xb = aligned ? 0.0 : Dt - Db;
    const double xi = xb + Db;
    const double yE = -Dh - Lb;

    // Where the horizontal element's main layers start.
    double x0 = 0.0;
    if (nodeOn)
        x0 = fillHorizontal ? Pn1 : Dn;
    else if (fillTop)
        x0 = Dt - Pt2;
    else if (fillBottom)
        x0 = xi - Pb2;
    else if (fillHorizontal)
        x0 = aligned ? 0.0 : std::min(0.0, Dt - Db);

    // The node: its top depth S, strip length Ln (negative downwards), bottom
    // yN, drawn thickness TnStar, the height Hu of the element left below it,
    // and the balcony's upper face Yk.
    double S = 0.0, Ln = 0.0, yN = 0.0, TnStar = 0.0, Yk = 0.0, Hu = 0.0;
    if (nodeOn)
    {
        double Sh1 = 0.0, Sh2 = 0.0;
        getLayersStructuralInfo(horizontal, Sh1, Sh2, nullptr);
        if (Sh2 == Sh1)
            Hu = Dh - Sh2; // no band to hold the node
        else
        {
            S = Sh1;
            const double reach = Sh2 - Sh1 + NL;
            Ln = reach == 0.0 ? Dh : -reach;
            yN = -S + Ln;
            if (hasBalcony)
            {
                double Sk1 = 0.0, Sk2 = 0.0;
                getLayersStructuralInfo(balcony, Sk1, Sk2, nullptr);
                Yk = Sk1 - Sh1;
            }
            const double Ok = Dk == 0.0 ? 0.0 : std::min(std::max(0.0, -S - (Yk - Dk)), -Ln);
            // The node's outer finish stops under a balcony; with the
            // horizontal element filling the junction the top wall's finish
            // runs down in its place.
            Split shallow;
            if (hasBalcony)
                shallow = {Pn1, -S - Ok, Ln + Ok};
            else if (fillHorizontal)
                shallow = {Pn1, -S, 0.0};
            TnStar = generateLayers(nodeList, {0.0, -S}, Ln, quarterTurn, materials, output, 0.0, 0.0, 0.0,
                                    shallow.depth, shallow.start, shallow.length);
            Hu = Dh - Sh2 - NL;
        }
    }

    // The balcony reaches the node's outer finish. Without a node it stops
    // where the horizontal element starts, when that lies nearer the
    // outside: the two would otherwise share the same ground.
    const double balconyEnd = nodeOn ? Pn1 : std::min(Pn1, fillHorizontal ? x0 + Pb1 : x0);

    // A strip with a shallow and a deep split, as generateLayers draws it, but
    // also cutting a layer that holds both split depths.
    const auto bandsOf =
        [](const Point& origin, double length, double angle, const Split& deep, const Split& shallow)
    {
        const double plainStart = angle == 0.0 ? origin.x : origin.y;
        std::vector<Band> bands;
        if (shallow.depth > 0.0)
            bands.push_back({shallow.depth, shallow.start, shallow.length});
        if (deep.depth != 0.0)
        {
            bands.push_back({deep.depth, plainStart, length});
            bands.push_back({std::numeric_limits<double>::infinity(), deep.start, deep.length});
        }
        else
            bands.push_back({std::numeric_limits<double>::infinity(), plainStart, length});
        return bands;
    };
    const auto draw = [&](const ci::ParameterMap& list, const Point& origin, double length, double angle,
                          const Split& deep, const Split& shallow) {
        return drawBands(list, origin, angle, bandsOf(origin, length, angle, deep, shallow), materials,
                         output);
    };

    // The horizontal element, always to its far cut X. Its ceiling finish
    // starts at the bottom wall's inner face; filled by itself, its upper
    // finish starts at the top wall's inner finish and, with a node, its band
    // behind the node.
    const Split upperFinish{Ph1, Dt - Pt2, X - Dt + Pt2};
    // The bottom list above the node stands on the node, from the bottom
    // wall's outer face or, where that lies inside, from the top wall's.
    // The element's layers above the node start where the part that fills
    // the junction ends, when the node is wider; with no part named to fill
    // it they run out to the outer face (to the balcony, when there is one).
    const double completionX = aligned ? 0.0 : std::min(0.0, xb);
    const double completionDepth = aligned ? x0 : TnStar - completionX;
    double aboveNodeStart = Dn;
    if (nodeOn && !fillTop && !fillBottom && !fillHorizontal)
        aboveNodeStart = hasBalcony ? Pn1 : 0.0;
    else if (nodeOn && fillTop)
        aboveNodeStart = std::min(Dn, Dt);
    else if (nodeOn && fillBottom)
        aboveNodeStart = std::min(Dn, completionX + std::min(completionDepth, Db));
    // A node lowered into the ceiling finish, or through it, pushes the
    // finish back to the node's inner face.
    const bool nodeInCeilingFinish = Ln != 0.0 && yN < Ph2 - Dh;
    const double ceilingStart = nodeInCeilingFinish ? std::max(xi, TnStar) : xi;
    if (!fillHorizontal)
        draw(horizontalList, {x0, 0.0}, X - x0, 0.0, {Dh - Ph2, ceilingStart, X - ceilingStart},
             aboveNodeStart < x0 ? Split{S, aboveNodeStart, X - aboveNodeStart} : Split{});
    else if (nodeOn && S == 0.0) // no band to hold the node: no split behind it
        draw(horizontalList, {x0, 0.0}, X - x0, 0.0, {}, upperFinish);
    else if (nodeOn)
    {
        // Behind a node thinner than the bottom wall the ceiling finish
        // still starts at the wall's inner face.
        const double behindNode = std::max(Dn, ceilingStart);
        drawBands(horizontalList, {x0, 0.0}, 0.0,
                  {{Ph1, upperFinish.start, upperFinish.length},
                   {S, x0, X - x0},
                   {Dh - Ph2, Dn, X - Dn},
                   {std::numeric_limits<double>::infinity(), behindNode, X - behindNode}},
                  materials, output);
    }
    else
        draw(horizontalList, {x0 + Pb1, 0.0}, X - x0 - Pb1, 0.0, {Dh - Ph2, xi, X - xi}, upperFinish);

    // The top wall, every strip to the top cut Lt.
    if (fillTop)
    {
        const Split shallow{hasBalcony ? Pt1 : 0.0, Yk, Lt - Yk};
        if (nodeOn)
            draw(topList, {0.0, -S}, Lt + S, quarterTurn, {TnStar, 0.0, Lt}, shallow);
        else
            draw(topList, {0.0, Ph2 - Dh}, Lt + Dh - Ph2, quarterTurn, {Dt - Pt2, 0.0, Lt}, shallow);
    }
    else
    {
        const double yT = fillHorizontal ? -Ph1 : 0.0;
        const Split deep{fillHorizontal ? Dt - Pt2 : 0.0, 0.0, Lt};
        // Where the balcony stops short of the outer finish, the finish
        // runs down with the rest of the wall; where the bottom list fills
        // the junction up to y = 0, it starts there at the lowest.
        double finishStart = balconyEnd < Pn1 ? yT : Yk;
        if (fillBottom && S != 0.0)
            finishStart = std::max(finishStart, 0.0);
        const Split shallow = hasBalcony ? Split{Pn1, finishStart, Lt - finishStart}
                                         : Split{fillHorizontal && nodeOn ? Pn1 : 0.0, yN, Lt - yN};
        draw(topList, {0.0, yT}, Lt - yT, quarterTurn, deep, shallow);
    }

    // The bottom wall: beside the node up to its bottom, beyond it up to the
    // ceiling finish. `belowNodeEdge` is where the parts under the node end.
    double belowNodeEdge = 0.0;
    // With "top" the top list fills the junction below the node, when the
    // node leaves room there.
    const bool topBelowNode = fillTop && Hu > 0.0;
    {
        const double Lw = fillTop ? Lb + std::min(0.0, Hu) : Lb + Hu;
        const double aStar = std::min(TnStar - xb, Db - Pb2);
        const double cStar = Lb + Ph2;
        const double underBalcony = std::max(0.0, Yk - Dk - yE);
        // Without a node the wall runs through the horizontal element to
        // y = 0 when it fills the junction, otherwise it stops at the ceiling
        // finish. An aligned wall of another composition is drawn only to
        // carry a balcony.
        double length = Lw + Ph2;
        Split deep, shallow;
        if (fillBottom && !nodeOn)
        {
            length = Lw + Dh;
            deep = {Db - Pb2, yE, cStar};
        }
        else if (aligned && fillHorizontal && !nodeOn)
            shallow = {Pb1, yE, Dh + Lb - Ph1};
        // Its outer finish stops under a balcony.
        if (hasBalcony && !nodeOn)
        {
            // Where the top wall fills the junction without a node, only
            // its finish is cut out at the balcony's level: the outer finish
            // rises to the balcony.
            const double reach = shallow.depth != 0.0 ? shallow.length : length;
            shallow = {Pb1 - xb, yE,
                       fillTop     ? underBalcony
                       : Dk == 0.0 ? reach
                                   : std::min(reach, underBalcony)};
        }
        if (nodeOn && (hasBalcony || !aligned || fillTop || fillBottom || fillHorizontal))
        {
            // Beside the node its layers rise to the node's bottom, and where
            // they stand outside the node at least to the element's
            // underside; beyond the node to the ceiling finish, and under a
            // node lowered into the finish to the node; under a balcony the
            // outer finish stops at the balcony.
            const auto lengthAt = [&](double depth)
            {
                const double x = xb + depth;
                // A deep split depth of 0 splits nothing.
                double reach = depth < aStar || aStar == 0.0 ? Lw
                               : x < TnStar                  ? std::min(cStar, Lb + Hu)
                                                             : cStar;
                if (depth < aStar && x < 0.0)
                    reach = std::max(reach, Lb);
                if (hasBalcony && depth < Pb1 - xb && Dk != 0.0)
                    reach = std::min(depth < aStar && x < 0.0 ? std::max(Lw, Lb) : Lw, underBalcony);
                return reach;
            };
            // The splits of the wall beside the node and under the balcony
            // always cut; where the node's and the outer face's lines cut
            // too, only when the length changes there.
            std::vector<std::pair<double, bool>> cuts = {{-xb, false}, {TnStar - xb, false}};
            if (aStar != 0.0)
                cuts.emplace_back(aStar, true);
            if (hasBalcony && Pb1 - xb != 0.0)
                cuts.emplace_back(Pb1 - xb, true);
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
                        bands.push_back({cut, yE, reach});
                    bands.back().splits = always;
                    from = cut;
                }
            const double deepest = lengthAt(from + 1.0);
            if (!bands.empty() && !bands.back().splits && bands.back().length == deepest)
                bands.back().to = std::numeric_limits<double>::infinity();
            else
                bands.push_back({std::numeric_limits<double>::infinity(), yE, deepest});
            drawBands(bottomList, {xb, yE}, quarterTurn, bands, materials, output);
        }
        else if (hasBalcony || !aligned || fillTop || fillBottom || fillHorizontal)
            draw(bottomList, {xb, yE}, length, quarterTurn, deep, shallow);

        // Under a node wider than what stands below it (the bottom wall's
        // layers that rise to it, or the top list's layers that fill the
        // junction below it), the horizontal element's layers below the node
        // reach back to them.
        const double wallEdge = xb + aStar;
        belowNodeEdge = topBelowNode ? std::min(Dt - Pt2, wallEdge) : wallEdge;
        if (nodeOn && Ln != 0.0 && TnStar > belowNodeEdge)
        {
            Split ceiling{Dh - Ph2, belowNodeEdge, std::max(0.0, wallEdge - belowNodeEdge)};
            if (!topBelowNode)
            {
                ceiling.start = std::max(xi, wallEdge);
                ceiling.length =
                    fillHorizontal || nodeInCeilingFinish ? std::max(0.0, TnStar - ceiling.start) : 0.0;
            }
            draw(horizontalList, {belowNodeEdge, 0.0}, TnStar - belowNodeEdge, 0.0, ceiling, {-yN, 0.0, 0.0});
            // The ceiling finish left under a node lowered into it, beyond
            // the bottom wall, when the top list fills below the node.
            const double finishStart = std::max(xi, wallEdge);
            if (topBelowNode && nodeInCeilingFinish && TnStar > finishStart)
                drawBands(horizontalList, {finishStart, 0.0}, 0.0,
                          {{std::max(-yN, Dh - Ph2), finishStart, 0.0},
                           {std::numeric_limits<double>::infinity(), finishStart, TnStar - finishStart}},
                          materials, output);
        }
    }

    // The rest of the junction: above the node from the bottom list, or below
    // it from the top list.
    if (fillBottom && S != 0.0)
    {
        const Split shallow{hasBalcony ? Pb1 - completionX : 0.0, Yk > 0.0 ? -S : Yk,
                            Yk > 0.0 ? std::max(0.0, Yk - Dk + S) : std::max(0.0, -Yk)};
        draw(bottomList, {completionX, -S}, S, quarterTurn, {completionDepth, 0.0, 0.0}, shallow);
    }
    else if (fillTop && Hu > 0.0)
        draw(topList, {0.0, -Dh}, Hu, quarterTurn, {belowNodeEdge, 0.0, 0.0}, {});

    // The balcony, from its free end. Stopped short by a horizontal element
    // that fills the junction, its layers level with the element's upper
    // finish still reach the top wall's outer face, under its finish.
    if (hasBalcony)
    {
        const Split besideFinish = fillHorizontal && balconyEnd < Pn1 ? Split{Yk + Ph1, -Lk, Lk} : Split{};
        draw(balconyList, {-Lk, Yk}, Lk + balconyEnd, 0.0, {}, besideFinish);
    }

    bridge_t_node::Frame frame;
    frame.Lh = Lh;
    frame.Lt = Lt;
    frame.Lb = Lb;
    frame.Dh = Dh;
    frame.Dt = Dt;
    frame.Db = Db;
    frame.Dw = Dw;
    frame.X = X;
    frame.xb = xb;
    frame.yE = yE;
    frame.topHasLayers = !top.empty();
    frame.unheatedPosition = valueOr(node, "unheated_position", std::string("none"));
    frame.psiType = valueOr(node, "psi_type", std::string("int_ext"));
    bridge_t_node::annotate(frame, units, output);
}

} // namespace Veltrin
