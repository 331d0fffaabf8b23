/*
 * Works out contrast from a picture's pixels alone: it counts the colours, takes the commonest as
 * the ground, gathers the ink that stands apart from it and picks one ratio from the strong end of
 * the ink. Channels are scaled from 0..255 to 0..1 here, and ci::image does the luminance and
 * ratio arithmetic.
 */
#include "PictureContrast.h"

#include "image/ColourContrast.h"

#include <wx/colour.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace ci::test
{

namespace
{

using Rgb = std::tuple<unsigned char, unsigned char, unsigned char>;

Rgb at(const wxImage& picture, int x, int y)
{
    return {picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
}

wxColour colourOf(const Rgb& rgb)
{
    return wxColour(std::get<0>(rgb), std::get<1>(rgb), std::get<2>(rgb));
}

// `counts` must not be empty, as the iterator is dereferenced unchecked. On a tie the smallest
// colour in the map's order wins.
Rgb commonest(const std::map<Rgb, int>& counts)
{
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// Farther apart than the blend of an edge pixel with its neighbour.
bool differs(const Rgb& a, const Rgb& b)
{
    // The limit itself still counts as equal: 200 against 176 in a channel does not differ, 200
    // against 175 does.
    constexpr int blend = 24;
    return std::abs(std::get<0>(a) - std::get<0>(b)) > blend ||
           std::abs(std::get<1>(a) - std::get<1>(b)) > blend ||
           std::abs(std::get<2>(a) - std::get<2>(b)) > blend;
}

} // namespace

double relativeLuminance(const wxColour& colour)
{
    return ci::image::relativeLuminance(colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
}

double contrastRatio(const wxColour& a, const wxColour& b)
{
    return ci::image::contrastRatio(relativeLuminance(a), relativeLuminance(b));
}

double pictureContrast(const wxImage& picture)
{
    // A picture under 3 pixels either way is all edge, with no inside to tell from the surround.
    // The check also keeps both maps below from being empty.
    if (!picture.IsOk() || picture.GetWidth() < 3 || picture.GetHeight() < 3)
        return 1.0;
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    std::map<Rgb, int> all;
    std::map<Rgb, int> edge;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const Rgb pixel = at(picture, x, y);
            ++all[pixel];
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                ++edge[pixel];
        }
    const Rgb ground = commonest(all);
    // A rounded button shows its parent round its face: that ring is no ink.
    const Rgb surround = commonest(edge);
    // The surround is left out by exact match only, so pixels blended between it and the face can
    // still count as ink.
    std::map<Rgb, int> ink;
    for (const auto& [pixel, count] : all)
        if (differs(pixel, ground) && pixel != surround)
            ink[pixel] += count;
    // Each ink colour's contrast with its pixel count, highest first: the
    // contrast that a tenth of the ink reaches.
    std::vector<std::pair<double, int>> contrasts;
    int inked = 0;
    for (const auto& [pixel, count] : ink)
    {
        contrasts.emplace_back(contrastRatio(colourOf(pixel), colourOf(ground)), count);
        inked += count;
    }
    if (contrasts.empty())
        return 1.0;
    std::sort(contrasts.begin(), contrasts.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    int reached = 0;
    for (const auto& [contrast, count] : contrasts)
    {
        reached += count;
        // A tenth in whole numbers. With 50 inked pixels and counts of 3, 4 and 43 from the
        // highest contrast down, 30 >= 50 fails and 70 >= 50 holds, so the second contrast is
        // returned.
        if (10 * reached >= inked)
            return contrast;
    }
    return contrasts.back().first;
}

} // namespace ci::test
