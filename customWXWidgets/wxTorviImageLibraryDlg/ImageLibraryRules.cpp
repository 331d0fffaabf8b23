#include "wxTorviImageLibraryDlg/ImageLibraryRules.h"

#include "image/ImageByteCount.h"
#include "image/bmp_image.h"

#include <algorithm>
#include <cstddef>

namespace TorviKastelworksWidgets
{

std::vector<unsigned char> thumbnailRGB(int width, int height, int bytesPerPixel,
                                        const std::vector<unsigned char>& bits)
{
    if (bytesPerPixel != 1 && bytesPerPixel != 3 && bytesPerPixel != 4)
        return {};
    std::size_t pixels = 0;
    std::size_t stored = 0;
    if (!ci::image::imageByteCount(width, height, 1, pixels) ||
        !ci::image::imageByteCount(width, height, bytesPerPixel, stored) || pixels == 0 ||
        bits.size() < stored)
        return {};

    if (bytesPerPixel == 3)
        return std::vector<unsigned char>(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(stored));
    std::vector<unsigned char> rgb(pixels * 3);
    const auto step = static_cast<std::size_t>(bytesPerPixel);
    for (std::size_t i = 0; i < pixels; ++i)
    {
        const unsigned char* pixel = bits.data() + i * step;
        for (std::size_t c = 0; c < 3; ++c)
            rgb[i * 3 + c] = step == 1 ? pixel[0] : pixel[c];
    }
    return rgb;
}

std::vector<unsigned char> thumbnailRGB(const ci::image::bmp_image& image)
{
    using ci::image::bmp_image;
    if (image.getType() != bmp_image::TYPE_UNSIGNED_BYTE)
        return {};
    return thumbnailRGB(image.getWidth(), image.getHeight(),
                        bmp_image::format_to_num_components(image.getFormat()), image.getBits());
}

CopyDestinations copyDestinations(const std::vector<std::wstring>& names, const std::vector<bool>& locked,
                                  int source)
{
    CopyDestinations destinations;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (static_cast<int>(i) == source || (i < locked.size() && locked[i]))
            continue;
        destinations.choices.emplace_back(names[i], std::to_string(i));
        destinations.libraries.push_back(static_cast<int>(i));
    }
    if (!destinations.choices.empty())
        destinations.defaultKey = destinations.choices.back().second;
    return destinations;
}

int copyDestinationIndex(const CopyDestinations& destinations, const std::string& key)
{
    const auto& choices = destinations.choices;
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [&key](const auto& choice) { return choice.second == key; });
    if (found == choices.end())
        return -1;
    return destinations.libraries[static_cast<std::size_t>(found - choices.begin())];
}

bool isValidPick(int library, int item, const std::vector<int>& itemImages, int libraryCount, int slotCount)
{
    if (library < 0 || library >= libraryCount || item < 0 || item >= static_cast<int>(itemImages.size()))
        return false;
    const int image = itemImages[static_cast<std::size_t>(item)];
    return image >= 0 && image < slotCount;
}

} // namespace TorviKastelworksWidgets
