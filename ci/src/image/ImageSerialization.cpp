// Archive forms of images, image ids and image libraries (Boost binary
// archives). Loading checks every size against the data before it keeps
// anything, so a damaged archive throws and leaves the object as it was.

#include "image/ImageLibrary.h"

#include "StringUtils.h"
#include "image/ImageByteCount.h"

#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <stdexcept>

namespace ci::image
{

namespace
{

constexpr unsigned int kImageVersion = 2;
constexpr unsigned int kImageIdVersion = 2;
constexpr unsigned int kImageLibraryVersion = 2;
// zlib's deflate never shrinks data by more than this factor; a stored size
// beyond it cannot be filled from the compressed bytes.
constexpr std::size_t kMaxInflateRatio = 1032;

[[noreturn]] void throwCorruptImage()
{
    throw std::runtime_error("bmp_image::serialize - corrupt image data");
}

} // namespace

template <class Archive> void bmp_image::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > kImageVersion)
        throw std::runtime_error("Obsolete software");

    if constexpr (Archive::is_saving::value)
    {
        int format = m_format;
        int type = m_type;
        ar& make_nvp("width", m_iWidth);
        ar& make_nvp("height", m_iHeight);
        ar& make_nvp("format", format);
        ar& make_nvp("type", type);
        if (m_bits.size() > UINT32_MAX)
            throw std::runtime_error("bmp_image::serialize - image too large to store");
        std::uint32_t uncompressedSize = static_cast<std::uint32_t>(m_bits.size());
        std::vector<unsigned char> compressed;
        compressBits(m_bits, compressed);
        ar& make_nvp("bits_uncompressed_size", uncompressedSize);
        ar& make_nvp("bits", compressed);
    }
    else
    {
        int width = 0;
        int height = 0;
        int format = 0;
        int type = 0;
        ar& make_nvp("width", width);
        ar& make_nvp("height", height);
        ar& make_nvp("format", format);
        ar& make_nvp("type", type);
        std::size_t expected = 0;
        if (format < FORMAT_NONE || format > FORMAT_GREY || type < TYPE_NONE || type > TYPE_FLOAT ||
            !imageByteCount(width, height,
                            static_cast<long long>(format_to_num_components(format)) *
                                componentByteCount(type),
                            expected))
            throwCorruptImage();

        std::vector<unsigned char> bits;
        if (version >= 2)
        {
            std::uint32_t uncompressedSize = 0;
            std::vector<unsigned char> compressed;
            ar& make_nvp("bits_uncompressed_size", uncompressedSize);
            ar& make_nvp("bits", compressed);
            if (uncompressedSize != expected ||
                (expected > 0 && expected / kMaxInflateRatio > compressed.size()))
                throwCorruptImage();
            bits.assign(expected, 0);
            uncompressBits(compressed, bits);
        }
        else
        {
            ar& make_nvp("bits", bits);
            if (bits.size() != expected)
                throwCorruptImage();
        }
        m_iWidth = width;
        m_iHeight = height;
        m_format = static_cast<Format>(format);
        m_type = static_cast<Type>(type);
        m_bits.swap(bits);
    }
}

template <class Archive> void ImageID::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > kImageIdVersion)
        throw std::runtime_error("Obsolete software");
    ar& make_nvp("time", m_iTime);
    ar& make_nvp("size", m_iSize);
    if (Archive::is_saving::value || version >= 2)
    {
        ar& make_nvp("name", m_name);
    }
    else
    {
        std::wstring wideName;
        ar& make_nvp("name", wideName);
        stdStringToUTF8(wideName, m_name);
    }
}

template <class Archive> void ImageLibrary::serializeMembers(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > kImageLibraryVersion)
        throw std::runtime_error("Obsolete software");

    if constexpr (Archive::is_saving::value)
    {
        ar& make_nvp("images", m_images);
        ar& make_nvp("usedSlots", m_usedSlots);
        if (version == 2)
            ar& make_nvp("readOnly", m_bReadOnly);
    }
    else
    {
        std::vector<ImagePair> images;
        bool readOnly = m_bReadOnly;
        ar& make_nvp("images", images);
        // One flag per image: any other stored count is refused before a flag is read.
        std::vector<bool> usedSlots(images.size());
        ci::serialization::loadCheckedFlagsOfSize(ar, "usedSlots", usedSlots);
        if (version == 2)
            ar& make_nvp("readOnly", readOnly);
        m_images.swap(images);
        m_usedSlots.swap(usedSlots);
        m_bReadOnly = readOnly;
    }
}

template void bmp_image::serialize(boost::archive::binary_oarchive&, const unsigned int);
template void bmp_image::serialize(boost::archive::binary_iarchive&, const unsigned int);
template void bmp_image::serialize(ci::serialization::CheckedBinaryIArchive&, const unsigned int);
template void ImageID::serialize(boost::archive::binary_oarchive&, const unsigned int);
template void ImageID::serialize(boost::archive::binary_iarchive&, const unsigned int);
template void ImageID::serialize(ci::serialization::CheckedBinaryIArchive&, const unsigned int);
template void ImageLibrary::serializeMembers(boost::archive::binary_oarchive&, const unsigned int);
template void ImageLibrary::serializeMembers(boost::archive::binary_iarchive&, const unsigned int);
template void ImageLibrary::serializeMembers(ci::serialization::CheckedBinaryIArchive&, const unsigned int);

} // namespace ci::image
