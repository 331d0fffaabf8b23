#pragma once

// The construction lines of a layered wall as plain functions: the points
// and segments of a base line of length L with one band per layer stacked on
// it, turned by an angle about the start of the base line, and the checks of
// what the user typed for them.

#include "math/vec2.h"

#include <wx/string.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace TorviKastelworksWidgets::construction_layers
{

// The most layers the dialog builds rows for.
constexpr long kMaxLayers = 1000;

// Points (in metres) and segments (consecutive index pairs into the points).
// `thicknesses` are the layers from the top row ("H1") down; the last row is
// the layer on the base line. The whole set turns by `angleDegrees` about
// (0, 0), with π in single precision. N layers give 2N + 2 points and
// 3N + 1 segments.
void layerLines(double length, double angleDegrees, const std::vector<double>& thicknesses,
                std::vector<ci::math::vec2<double>>& points, std::vector<int>& indices);

// The number of layers of the N field: a whole number in base 10, at most
// kMaxLayers; nothing for any other text.
std::optional<long> layerCount(const wxString& text);
// A decimal number filling the whole text; nothing for any other text.
std::optional<double> decimalNumber(const wxString& text);

// What the fields hold, as texts; thicknesses from row "H1" down.
struct LayersInput
{
    wxString count;
    wxString length;
    wxString angle;
    std::vector<wxString> thicknesses;
};

// The checked input, lengths still in the display unit.
struct LayersValues
{
    long count = 0;
    double length = 0;
    double angle = 0;
    std::vector<double> thicknesses;
};

// Reads and checks the fields, in the order the dialog's OK does: N (a whole
// number from 1 to kMaxLayers), L and α (numbers), L above the machine
// epsilon once in metres, then each thickness (a number). `toMetres` turns a
// length in the display unit into metres.
struct LayersCheck
{
    std::optional<LayersValues> values;
    // The English message naming the first wrong field; empty when none is.
    std::string refusal;
    // The layer row ("H1" is 1) of a wrong thickness; 0 for the other fields.
    int row = 0;
};
LayersCheck checkLayersInput(const LayersInput& input, const std::function<double(double)>& toMetres);

} // namespace TorviKastelworksWidgets::construction_layers
