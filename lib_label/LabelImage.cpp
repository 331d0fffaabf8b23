// The background picture of a label.

#include "LabelValidator.h"

#include "image/bmp_image.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace Veltrin
{

namespace label_image_detail
{

// Pictures come with projects and libraries received from others: only a
// regular file is opened, so that a folder, a device or a pipe named as the
// picture cannot block the drawing.
bool loadRegularFile(const wxString& path, wxImage& image)
{
    if (!wxFileName::FileExists(path))
        return false;
    return image.LoadFile(path, wxBITMAP_TYPE_ANY) && image.IsOk();
}

} // namespace label_image_detail

bool LabelValidator::loadImage(const std::wstring& path, wxImage& image, bool mirror)
{
    using namespace label_image_detail;
    if (path.empty())
        return false;
    // A missing picture is drawn as the background colour; no message boxes
    // from the toolkit (only for this thread when it is not the main one).
    const wxLogNull quiet;
    bool loaded = loadRegularFile(wxString(path), image);
    for (std::size_t i = 0; !loaded && i < ci::image::bmp_image::m_loadPaths.size(); ++i)
        loaded = loadRegularFile(wxString(ci::image::bmp_image::m_loadPaths[i] + L"/" + path), image);
    if (loaded && mirror)
        image = image.Mirror(false);
    return loaded;
}

} // namespace Veltrin
