#pragma once

#include "wxTorviImageLibraryDlg/TorviImageLibraryDlgBase.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class wxArrayString;
class wxImageList;

namespace ci::image
{
class ImageLibrary;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The image picker of the material editor: one of several named libraries at
// a time as 90 x 90 thumbnails; Add, Remove and Copy change the libraries at
// once, whichever button ends the dialog. After wxID_OK the caller reads the
// image last picked with getLastSelection.
class TorviImageLibraryDlg : public TorviImageLibraryDlgBase
{
public:
    using Library = std::pair<wxString, boost::shared_ptr<ci::image::ImageLibrary>>;
    // (library index, image index) of every image removed.
    using RemovalCallback = boost::function<void(int, int)>;

    TorviImageLibraryDlg(wxWindow* parent, boost::shared_ptr<TorviGraphicLayout> layout,
                         RemovalCallback removalCallback);
    ~TorviImageLibraryDlg() override;

    // Shows the first library; forgets the last pick.
    void setLibraries(const std::vector<Library>& libraries);
    // The library index and image index of the last pick; false (both left
    // unchanged) when there is none or it no longer names an image.
    bool getLastSelection(int& library, int& image) const;

    // What Add does with the files chosen in its file dialog: adds each to
    // the shown library (refused files are reported) and picks the first
    // one's image.
    void addFiles(const wxArrayString& paths);

    void OnLibraryChoice(wxCommandEvent& event);
    // Rebuilds the items and thumbnails from the used slots of `library`.
    void updateImageList(const boost::shared_ptr<ci::image::ImageLibrary>& library);

protected:
    void OnImageListItemSelected(wxListEvent& event) override;
    void OnAddButton(wxCommandEvent& event) override;
    void OnRemoveButton(wxCommandEvent& event) override;
    void OnCopyToOtherLibrary(wxCommandEvent& event) override;

private:
    bool hasValidPick() const;
    int currentLibrary() const;
    // The image index of each selected item of the picked library, in list
    // order, with the rules of a removal: stop once the pick is no longer
    // valid, skip an index outside the library's slots.
    template <class Visit> void forEachSelectedImage(const Visit& visit);

    std::vector<Library> m_libraries;
    std::vector<int> m_itemImages;
    std::map<int, int> m_imageItems;
    int m_iLastLibrary = -1;
    int m_iLastItem = -1;
    // Set while the dialog selects an item itself: the list reports that as
    // a selection, which is no pick of the user's.
    bool m_bSelectingItem = false;
    std::unique_ptr<wxImageList> m_thumbnails;
    boost::shared_ptr<TorviGraphicLayout> m_layout;
    RemovalCallback m_removalCallback;
};

} // namespace TorviKastelworksWidgets
