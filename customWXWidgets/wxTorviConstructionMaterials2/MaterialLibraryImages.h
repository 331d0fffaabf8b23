#pragma once

// The texture rules of the materials browser as plain functions: which image
// library a page keeps, how a texture moves between the project's images and
// a library's, and how the images stored in a library file are taken over when
// it is loaded or imported. Texture ids are slots of shared image libraries:
// every move keeps materials that share an image sharing it.

#include "heat_conduction_2d/Material.h"
#include "image/ImageLibrary.h"

#include <boost/shared_ptr.hpp>

#include <wx/string.h>

#include <utility>
#include <vector>

namespace TorviKastelworksWidgets
{

using MaterialImageLibraries = std::vector<std::pair<wxString, boost::shared_ptr<ci::image::ImageLibrary>>>;

// The image library ids of the owner's list.
enum MaterialImageLibraryId : int
{
    ProjectImages = 0,
    DefaultLibraryImages = 1,
    UserLibraryImages = 2,
    PhiLibraryImages = 3,
};

// The image library id of a page: "Personal" 2, "EN 10077-2" 1, "PHI" 3, any
// other 1.
int imageLibraryOfPage(int page);

// The library at `id`; null when the list has no library there.
ci::image::ImageLibrary* imageLibraryAt(const MaterialImageLibraries& libraries, int id);

// The image and its id at `index`; an empty pair outside the slots.
ci::image::ImageLibrary::ImagePair imagePairAt(const ci::image::ImageLibrary& library, int index);

// A texture of a library (1, 2 or 3) is copied into the project's images
// (reusing an image of the same id) and the material points at it there.
// Other materials are left as they are.
void moveTextureToProject(ci::heat_conduction_2d::Material& material,
                          const MaterialImageLibraries& libraries);

// A texture of the project's images is copied into the user library's images
// (2), the ones that the "Personal" page stores with its file.
void moveTextureToUserLibrary(ci::heat_conduction_2d::Material& material,
                              const MaterialImageLibraries& libraries);

// Import: the images of `loaded` that the materials use are added to the
// page's library (equal ids reused) and the materials point at them.
void mergeLoadedImages(const std::vector<ci::heat_conduction_2d::Material*>& materials,
                       const ci::image::ImageLibrary& loaded, ci::image::ImageLibrary& page,
                       int pageLibraryId);

// Initial load: the page's library takes over the file's images, compacted:
// first those the materials use, in their order, then the file's others; the
// materials point at the new slots. `loaded` is left empty or with the page's
// previous images.
void adoptLoadedImages(const std::vector<ci::heat_conduction_2d::Material*>& materials,
                       ci::image::ImageLibrary& loaded, ci::image::ImageLibrary& page, int pageLibraryId);

} // namespace TorviKastelworksWidgets
