#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ci::image
{
class bmp_image;
}

namespace TorviKastelworksWidgets
{

// The 8-bit RGB bytes (width x height x 3, top row first) a thumbnail is made
// of, from pixels of 3 (RGB), 4 (RGBA: the alpha is dropped) or 1 (grey,
// spread to the three channels) bytes. Empty (the caller shows a blank
// thumbnail) for a zero or negative size, any other pixel size, and data
// shorter than width x height x bytesPerPixel: the data is never read beyond
// its end.
std::vector<unsigned char> thumbnailRGB(int width, int height, int bytesPerPixel,
                                        const std::vector<unsigned char>& bits);
// The same for a library image; images of float components give none.
std::vector<unsigned char> thumbnailRGB(const ci::image::bmp_image& image);

// The libraries a copy may go to: every unlocked library but the source, in
// order. Each is keyed by its index, so that libraries whose names look alike
// stay apart.
struct CopyDestinations
{
    // (shown name, key) of each destination, as a choice lists them.
    std::vector<std::pair<std::wstring, std::string>> choices;
    // The library index of each choice.
    std::vector<int> libraries;
    // The key preselected: the last destination's; empty when there is none.
    std::string defaultKey;
};

CopyDestinations copyDestinations(const std::vector<std::wstring>& names, const std::vector<bool>& locked,
                                  int source);

// The library index of the destination chosen under `key`; -1 when no
// destination has that key (nothing is to be copied).
int copyDestinationIndex(const CopyDestinations& destinations, const std::string& key);

// Whether a remembered pick still names an image: the library index is one of
// `libraryCount`, the list position one of `itemImages`, and the image index
// found there one of the library's `slotCount` slots.
bool isValidPick(int library, int item, const std::vector<int>& itemImages, int libraryCount, int slotCount);

} // namespace TorviKastelworksWidgets
