// Screenshots of what the canvas shows: the size dialog, the off-screen
// rendering, the file dialog and the image file, which is encoded in memory
// and then replaces its target in one step.

#include "ViewsFrame.h"

#include "AuiArt.h"
#include "FormResources.h"
#include "ReplacingFile.h"
#include "ViewsFrameRules.h"
#include "ViewsGUIManager.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wx_utility/gui/FileDialogFolders.h"

#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include <memory>

#include <string>

namespace Veltrin
{

namespace
{

// The image as the format takes it: GIF holds at most 256 colours, and the
// toolkit's writer does not reduce them itself.
wxImage encodedImage(const wxImage& image, wxBitmapType type)
{
    if (type != wxBITMAP_TYPE_GIF)
        return image;
    wxImage reduced;
    wxPalette* palette = nullptr;
    if (!wxQuantize::Quantize(image, reduced, &palette, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE))
        return image;
    const std::unique_ptr<wxPalette> owned(palette);
    if (owned)
        reduced.SetPalette(*owned);
    return reduced;
}

// The image in the format its file name's extension names, written so that a
// failure leaves an existing file as it was. False when no image handler knows
// the extension or any step fails.
bool saveImageFile(const wxImage& image, const wxString& path)
{
    const wxString extension = path.AfterLast('.').Lower();
    if (extension.empty() || extension == path.Lower())
        return false;
    wxImageHandler* handler = wxImage::FindHandler(extension, wxBITMAP_TYPE_ANY);
    if (!handler)
        return false;
    wxMemoryOutputStream encoded;
    if (!encodedImage(image, handler->GetType()).SaveFile(encoded, handler->GetType()))
        return false;
    const std::size_t size = encoded.GetSize();
    std::string bytes(size, '\0');
    if (size > 0 && encoded.CopyTo(bytes.data(), size) != size)
        return false;
    ReplacingFile file(path.utf8_string(), ReplacingFile::Permissions::KeepTarget);
    return file.open() && file.write(bytes) && file.commit();
}

void showError(wxWindow* parent, const char* message)
{
    wxMessageDialog error(parent, translated(message), translated("Error"), wxOK | wxICON_ERROR);
    error.ShowModal();
}

} // namespace

void ViewsFrame::OnScreenshot(wxCommandEvent& event)
{
    event.Skip();
    if (!m_viewsManager)
        return;
    int maxWidth = 0;
    int maxHeight = 0;
    m_viewsManager->getScreenshotMaxResolution(maxWidth, maxHeight);
    const ci::DescriptorList descriptors = views_frame::screenshotSizeDescriptors(maxWidth, maxHeight);
    ci::ParameterMap size;
    ci::makeDefault(size, descriptors, false, true);

    int width = views_frame::proposedScreenshotSide(maxWidth);
    int height = views_frame::proposedScreenshotSide(maxHeight);
    {
        TorviKastelworksWidgets::TorviParamsDlg dialog(
            this, descriptors, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxCLIP_CHILDREN,
            TorviKastelworksWidgets::ParamDescriptorGUIStyle(), wxEmptyString, {}, AuiArt::getGraphicLayout(),
            TorviKastelworksWidgets::ParamDescriptorGUI::ButtonCallback());
        dialog.SetTitle(translated("Screenshot resolution"));
        if (dialog.ShowModal() != wxID_OK)
            return;
        ci::get_param("w", dialog.getParameters(), width);
        ci::get_param("h", dialog.getParameters(), height);
    }

    // Rendered now, so that the picture is what the canvas showed when the size was confirmed.
    wxImage image;
    m_viewsManager->getScreenshot(image, width, height);
    if (!image.IsOk())
    {
        showError(this, "Unable to render the screenshot at this size. Operation aborted.");
        return;
    }

    wxFileDialog files(
        this, wxT("Select a file"), wxEmptyString, wxEmptyString,
        translated("jpeg files (*.jpeg)|*.jpg|\t\t\t\t\t\t\tbmp files (*.bmp)|*.bmp|\t\t\t\t\t\t\tpng "
                   "files (*.png)|*.png|\t\t\t\t\t\t\ttga files (*.tga)|*.tga|\t\t\t\t\t\t\tgif "
                   "files (*.gif)|*.gif"),
        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (ci::wx::showFileDialog(files, ci::wx::file_kind::image) != wxID_OK)
        return;
    if (!saveImageFile(image, files.GetPath()))
        showError(this, "Unable to save file. Operation aborted.");
}

} // namespace Veltrin
