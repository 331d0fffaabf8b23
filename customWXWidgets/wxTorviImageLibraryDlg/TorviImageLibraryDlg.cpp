#include "wxTorviImageLibraryDlg/TorviImageLibraryDlg.h"

#include "wxTorviImageLibraryDlg/ImageLibraryRules.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "image/ImageLibrary.h"
#include "parameter/Parameters.h"
#include "wx_utility/gui/AddImage.h"
#include "wx_utility/gui/FileDialogFolders.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>

#include <cstring>
#include <utility>

namespace TorviKastelworksWidgets
{

namespace
{

constexpr int kThumbnailSide = 90;

wxBitmap makeThumbnail(const ci::image::bmp_image& image, const wxColour& background)
{
    const std::vector<unsigned char> rgb = thumbnailRGB(image);
    if (rgb.empty())
    {
        wxImage blank(kThumbnailSide, kThumbnailSide);
        blank.SetRGB(wxRect(0, 0, kThumbnailSide, kThumbnailSide), background.Red(), background.Green(),
                     background.Blue());
        return wxBitmap(blank);
    }
    wxImage picture(image.getWidth(), image.getHeight(), false);
    std::memcpy(picture.GetData(), rgb.data(), rgb.size());
    picture.Rescale(kThumbnailSide, kThumbnailSide, wxIMAGE_QUALITY_NORMAL);
    return wxBitmap(picture);
}

} // namespace

TorviImageLibraryDlg::TorviImageLibraryDlg(wxWindow* parent, boost::shared_ptr<TorviGraphicLayout> layout,
                                           RemovalCallback removalCallback)
    : TorviImageLibraryDlgBase(parent, wxID_ANY, wxGetTranslation("Image library"), wxDefaultPosition,
                               wxSize(411, 429), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxCLIP_CHILDREN),
      m_thumbnails(std::make_unique<wxImageList>(kThumbnailSide, kThumbnailSide, false, 0)),
      m_layout(std::move(layout)), m_removalCallback(std::move(removalCallback))
{
    m_pImageList->SetImageList(m_thumbnails.get(), wxIMAGE_LIST_NORMAL);
    if (m_layout)
    {
        m_layout->initControl(static_cast<wxWindow*>(this));
        m_layout->initWindowChildren(this);
        m_layout->initWindowChildren(m_pButtonPanel);
    }
    m_pLibraryChoice->Bind(wxEVT_COMBOBOX, &TorviImageLibraryDlg::OnLibraryChoice, this);
    const int fontSize = TorviGraphicLayout::getFontSize(this);
    SetSize(-1, -1, 20 * fontSize, 30 * fontSize, wxSIZE_USE_EXISTING);
}

TorviImageLibraryDlg::~TorviImageLibraryDlg()
{
    m_pLibraryChoice->Unbind(wxEVT_COMBOBOX, &TorviImageLibraryDlg::OnLibraryChoice, this);
    // The list keeps a pointer to the thumbnails until it is destroyed.
    m_pImageList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

void TorviImageLibraryDlg::setLibraries(const std::vector<Library>& libraries)
{
    m_libraries = libraries;
    m_iLastLibrary = -1;
    m_iLastItem = -1;
    m_pLibraryChoice->Clear();
    for (const Library& library : m_libraries)
        m_pLibraryChoice->Append(library.first);
    if (m_pLibraryChoice->GetCount() > 0)
        m_pLibraryChoice->SetSelection(0);
    wxCommandEvent none;
    OnLibraryChoice(none);
}

bool TorviImageLibraryDlg::getLastSelection(int& library, int& image) const
{
    if (!hasValidPick())
        return false;
    library = m_iLastLibrary;
    image = m_itemImages[static_cast<std::size_t>(m_iLastItem)];
    return true;
}

int TorviImageLibraryDlg::currentLibrary() const
{
    const int selection = m_pLibraryChoice->GetSelection();
    return selection >= 0 && selection < static_cast<int>(m_libraries.size()) ? selection : -1;
}

bool TorviImageLibraryDlg::hasValidPick() const
{
    const int libraryCount = static_cast<int>(m_libraries.size());
    if (m_iLastLibrary < 0 || m_iLastLibrary >= libraryCount)
        return false;
    const auto& library = m_libraries[static_cast<std::size_t>(m_iLastLibrary)].second;
    const int slotCount = library ? static_cast<int>(library->getImages().size()) : 0;
    return isValidPick(m_iLastLibrary, m_iLastItem, m_itemImages, libraryCount, slotCount);
}

void TorviImageLibraryDlg::OnLibraryChoice(wxCommandEvent&)
{
    m_iLastLibrary = -1;
    m_iLastItem = -1;
    const int selection = currentLibrary();
    if (selection < 0)
    {
        updateImageList(nullptr);
        return;
    }
    const auto& library = m_libraries[static_cast<std::size_t>(selection)].second;
    updateImageList(library);
    m_iLastLibrary = selection;
    const bool editable = library && !library->isReadOnly();
    m_pAddButton->Enable(editable);
    m_pRemoveButton->Enable(editable);
}

void TorviImageLibraryDlg::updateImageList(const boost::shared_ptr<ci::image::ImageLibrary>& library)
{
    m_itemImages.clear();
    m_imageItems.clear();
    m_pImageList->ClearAll();
    m_thumbnails->RemoveAll();
    if (!library)
        return;
    const wxColour background = m_pImageList->GetBackgroundColour();
    const auto& slots = library->getImages();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
    {
        if (!library->isSlotUsed(i))
            continue;
        const auto& [image, id] = slots[static_cast<std::size_t>(i)];
        const int position = static_cast<int>(m_itemImages.size());
        m_imageItems[i] = position;
        m_itemImages.push_back(i);
        const int thumbnail = m_thumbnails->Add(makeThumbnail(image, background));
        const wxString label = wxFileName(wxString(id.getName().c_str(), wxConvLibc)).GetFullName();
        m_pImageList->InsertItem(position, label, thumbnail);
    }
}

void TorviImageLibraryDlg::OnImageListItemSelected(wxListEvent& event)
{
    if (m_bSelectingItem)
        return;
    m_iLastLibrary = m_pLibraryChoice->GetSelection();
    m_iLastItem = static_cast<int>(event.GetIndex());
}

void TorviImageLibraryDlg::OnAddButton(wxCommandEvent& event)
{
    event.Skip();
    const int selection = currentLibrary();
    if (selection < 0)
        return;
    const wxString wildcard = wxGetTranslation("jpeg files (*.jpeg)|*.jpg|"
                                               "\t\t\t\t\t\tbmp files (*.bmp)|*.bmp|"
                                               "\t\t\t\t\t\tpng files (*.png)|*.png|"
                                               "\t\t\t\t\t\ttga files (*.tga)|*.tga|"
                                               "\t\t\t\t\t\tgif files (*.gif)|*.gif");
    wxFileDialog chooser(this, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString, wildcard,
                         wxFD_OPEN | wxFD_MULTIPLE);
    if (ci::wx::showFileDialog(chooser, ci::wx::file_kind::image) != wxID_OK)
        return;
    wxArrayString paths;
    chooser.GetPaths(paths);
    addFiles(paths);
}

void TorviImageLibraryDlg::addFiles(const wxArrayString& paths)
{
    const int selection = currentLibrary();
    if (selection < 0)
        return;
    const auto& library = m_libraries[static_cast<std::size_t>(selection)].second;
    const ci::wx::ImageMessageSink notify = [this](const wxString& title, const wxString& text)
    { wxMessageBox(text, title, wxOK | wxCENTRE, this); };
    for (size_t n = 0; n < paths.size(); ++n)
    {
        const int index = ci::wx::addImage(paths[n], library, true, notify);
        updateImageList(library);
        if (n != 0 || index == -1)
            continue;
        const auto shown = m_imageItems.find(index);
        if (shown == m_imageItems.end())
            continue;
        m_bSelectingItem = true;
        m_pImageList->SetItemState(shown->second, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        m_bSelectingItem = false;
        m_iLastItem = shown->second;
    }
}

template <class Visit> void TorviImageLibraryDlg::forEachSelectedImage(const Visit& visit)
{
    const int count = m_pImageList->GetItemCount();
    for (int position = 0; position < count; ++position)
    {
        if (!(m_pImageList->GetItemState(position, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED))
            continue;
        if (!hasValidPick())
            break;
        if (position >= static_cast<int>(m_itemImages.size()))
            continue;
        const int image = m_itemImages[static_cast<std::size_t>(position)];
        const auto& library = m_libraries[static_cast<std::size_t>(m_iLastLibrary)].second;
        if (image < 0 || image >= static_cast<int>(library->getImages().size()))
            continue;
        visit(*library, image);
    }
}

void TorviImageLibraryDlg::OnRemoveButton(wxCommandEvent& event)
{
    event.Skip();
    if (!hasValidPick())
        return;
    const int libraryIndex = m_iLastLibrary;
    forEachSelectedImage(
        [this](ci::image::ImageLibrary& library, int image)
        {
            library.eraseImage(image);
            if (m_removalCallback)
                m_removalCallback(m_iLastLibrary, image);
        });
    updateImageList(m_libraries[static_cast<std::size_t>(libraryIndex)].second);
    m_iLastLibrary = -1;
    m_iLastItem = -1;
}

void TorviImageLibraryDlg::OnCopyToOtherLibrary(wxCommandEvent& event)
{
    event.Skip();
    if (!hasValidPick())
        return;

    std::vector<std::wstring> names;
    std::vector<bool> locked;
    for (const Library& library : m_libraries)
    {
        names.push_back(library.first.ToStdWstring());
        locked.push_back(!library.second || library.second->isReadOnly());
    }
    const CopyDestinations destinations = copyDestinations(names, locked, m_iLastLibrary);

    ci::ParameterMap descriptor;
    descriptor["name"] = wxGetTranslation("Destination library").ToStdWstring();
    descriptor["bind"] = std::string("dst_library");
    descriptor["type"] = std::string("choice");
    descriptor["choices"] = destinations.choices;
    descriptor["default"] = destinations.defaultKey;

    ParamDescriptorGUIStyle style;
    style.orientation = 0;
    style.subPanelsMode = 0;
    style.navigationTree = 0;
    style.border = 5;
    style.subPanelsBorder = 5;
    style.centerHorizontal = true;
    style.centerVertical = true;
    style.fixedWidthTabs = true;
    style.resetMapOnTypeChoice = true;
    TorviParamsDlg chooser(this, {descriptor}, ci::ParameterMap(), wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN,
                           style, wxEmptyString, nullptr, m_layout, ParamDescriptorGUI::ButtonCallback());
    chooser.SetTitle(wxGetTranslation("Destination library"));
    if (chooser.ShowModal() != wxID_OK)
        return;
    std::string key;
    if (!ci::get_param("dst_library", chooser.getParameters(), key))
        return;
    const int destination = copyDestinationIndex(destinations, key);
    if (destination < 0)
        return;

    const auto& target = m_libraries[static_cast<std::size_t>(destination)].second;
    forEachSelectedImage(
        [&target](ci::image::ImageLibrary& source, int image)
        {
            const auto& slot = source.getImages()[static_cast<std::size_t>(image)];
            target->addImage(slot.first, slot.second, false);
        });
    wxMessageBox(wxGetTranslation("Selected images has been copied to library") + " \"" +
                     m_libraries[static_cast<std::size_t>(destination)].first + "\"",
                 wxGetTranslation("Note"), wxOK | wxCENTRE, nullptr);
}

} // namespace TorviKastelworksWidgets
