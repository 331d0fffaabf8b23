#pragma once

#include "image/ImageID.h"
#include "image/bmp_image.h"

#include <boost/serialization/version.hpp>

#include <utility>
#include <vector>

namespace boost::serialization
{
class access;
}

namespace ci::image
{

// The pictures of a project or material library (textures of areas). An
// image's index is its slot, which never moves: erasing frees the slot for the
// next addition. A read-only library refuses additions and erasures.
class ImageLibrary
{
public:
    using ImagePair = std::pair<bmp_image, ImageID>;

    explicit ImageLibrary(bool readOnly = false) : m_bReadOnly(readOnly) {}
    virtual ~ImageLibrary() = default;

    ImageLibrary(const ImageLibrary&) = default;
    ImageLibrary& operator=(const ImageLibrary&) = default;

    // Removes every image and slot, also in a read-only library.
    virtual void clear();
    // Exchanges the images and slots with `other` (the read-only flags stay):
    // how a library takes over what was read into another one without copying.
    void swapImages(ImageLibrary& other) noexcept
    {
        m_images.swap(other.m_images);
        m_usedSlots.swap(other.m_usedSlots);
    }
    // The slot of the image: without `force`, the used slot whose id equals
    // `id`; otherwise the lowest free slot or a new one. -1 when read-only.
    virtual int addImage(const bmp_image& image, const ImageID& id, bool force);
    // Frees the slot (the vector does not shrink); ignored when read-only.
    virtual void eraseImage(int index);

    // The image at `index` (empty for a free slot); the library's empty image
    // for an index outside the slots.
    const bmp_image& getImage(int index) const;
    const std::vector<ImagePair>& getImages() const { return m_images; }
    bool isSlotUsed(int index) const;
    bool isReadOnly() const { return m_bReadOnly; }

protected:
    bool isValidIndex(int index) const { return index >= 0 && index < static_cast<int>(m_images.size()); }

    // The stored members; "readOnly" only in the form of version 2. Derived
    // libraries write them with their own class version.
    template <class Archive> void serializeMembers(Archive& ar, const unsigned int version);

private:
    friend class boost::serialization::access;
    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        serializeMembers(ar, version);
    }

    std::vector<ImagePair> m_images;
    std::vector<bool> m_usedSlots;
    bool m_bReadOnly = false;
    ImagePair m_emptyPair;
};

} // namespace ci::image

BOOST_CLASS_VERSION(ci::image::ImageLibrary, 2)
