#include "wxTorviImageLibraryDlg/TorviImageLibraryDlg.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "image/ImageLibrary.h"
#include "parameter/Parameters.h"

#include "GuiTestEnvironment.h"
#include "MarkingCatalogue.h"
#include "ModalDialogAnswers.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{

using ci::image::bmp_image;
using ci::image::ImageID;
using ci::image::ImageLibrary;
using TorviKastelworksWidgets::TorviImageLibraryDlg;
using TorviKastelworksWidgets::TorviParamsDlg;
using Libraries = std::vector<TorviImageLibraryDlg::Library>;

bmp_image rgbImage(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> bits;
    for (int i = 0; i < width * height; ++i)
        bits.insert(bits.end(), {r, g, b});
    bmp_image image;
    image.set(bmp_image::FORMAT_RGB, bmp_image::TYPE_UNSIGNED_BYTE, width, height, bits.data());
    return image;
}

// A library holding one 16 x 16 picture per name, keyed by the name.
boost::shared_ptr<ImageLibrary> library(const std::vector<std::string>& names)
{
    auto made = boost::make_shared<ImageLibrary>();
    for (std::size_t i = 0; i < names.size(); ++i)
        made->addImage(rgbImage(16, 16, static_cast<unsigned char>(40 * i), 100, 0), ImageID(1, 2, names[i]),
                       true);
    return made;
}

boost::shared_ptr<ImageLibrary> lockedLibrary(const std::vector<std::string>& names)
{
    auto locked = boost::make_shared<ImageLibrary>(true);
    ImageLibrary filled;
    for (std::size_t i = 0; i < names.size(); ++i)
        filled.addImage(rgbImage(16, 16, 10, 10, 10), ImageID(1, 2, names[i]), true);
    locked->swapImages(filled);
    return locked;
}

int usedSlots(const ImageLibrary& library)
{
    int used = 0;
    for (int i = 0; i < static_cast<int>(library.getImages().size()); ++i)
        used += library.isSlotUsed(i) ? 1 : 0;
    return used;
}

wxArrayString arrayOf(const std::vector<wxString>& texts)
{
    wxArrayString array;
    for (const wxString& text : texts)
        array.Add(text);
    return array;
}

void click(wxButton* button)
{
    wxCommandEvent clicked(wxEVT_BUTTON, button->GetId());
    clicked.SetEventObject(button);
    button->ProcessWindowEvent(clicked);
}

class TorviImageLibraryDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "images", wxDefaultPosition, wxSize(300, 200));
        frame->Show();
        folder = std::filesystem::temp_directory_path() /
                 ("veltrin-image-library-" + std::to_string(wxGetProcessId()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        dialog = std::make_unique<TorviImageLibraryDlg>(
            frame, nullptr, [this](int library, int image) { removals.emplace_back(library, image); });
        dialog->Show();
        ci::test::processPendingEvents();
    }

    void TearDown() override
    {
        dialog.reset();
        frame->Destroy();
        ci::test::processPendingEvents();
        std::filesystem::remove_all(folder);
    }

    // A picture file of one colour.
    wxString picture(const std::string& name, int width, int height, const wxColour& colour)
    {
        wxImage image(width, height);
        image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
        const wxString path = wxString((folder / name).string());
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    }

    wxListCtrl& list() const { return *dialog->getImageList(); }

    std::vector<wxString> labels() const
    {
        std::vector<wxString> shown;
        for (int i = 0; i < list().GetItemCount(); ++i)
            shown.push_back(list().GetItemText(i));
        return shown;
    }

    std::vector<int> selectedPositions() const
    {
        std::vector<int> selected;
        for (int i = 0; i < list().GetItemCount(); ++i)
            if (list().GetItemState(i, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)
                selected.push_back(i);
        return selected;
    }

    // What a click on an item reports.
    void clickItem(int position)
    {
        list().SetItemState(position, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, list().GetId());
        selected.SetEventObject(&list());
        selected.m_itemIndex = position;
        list().GetEventHandler()->ProcessEvent(selected);
    }

    void chooseLibrary(int index)
    {
        dialog->getLibraryChoice()->SetSelection(index);
        wxCommandEvent chosen(wxEVT_COMBOBOX, dialog->getLibraryChoice()->GetId());
        dialog->OnLibraryChoice(chosen);
    }

    // The colour at the centre of an item's thumbnail.
    wxColour thumbnailCentre(int position) const
    {
        wxListItem item;
        item.SetId(position);
        item.SetMask(wxLIST_MASK_IMAGE);
        EXPECT_TRUE(list().GetItem(item));
        const wxImage thumbnail =
            list().GetImageList(wxIMAGE_LIST_NORMAL)->GetBitmap(item.GetImage()).ConvertToImage();
        EXPECT_EQ(thumbnail.GetSize(), wxSize(90, 90));
        return wxColour(thumbnail.GetRed(45, 45), thumbnail.GetGreen(45, 45), thumbnail.GetBlue(45, 45));
    }

    bool lastSelection(int& library, int& image) const { return dialog->getLastSelection(library, image); }

    wxFrame* frame = nullptr;
    std::filesystem::path folder;
    std::unique_ptr<TorviImageLibraryDlg> dialog;
    std::vector<std::pair<int, int>> removals;
};

TEST_F(TorviImageLibraryDlgTest, NoLibraryShowsNothing)
{
    dialog->setLibraries({{"first", library({"a.png"})}});
    dialog->setLibraries({});
    EXPECT_EQ(dialog->getLibraryChoice()->GetCount(), 0u);
    EXPECT_EQ(list().GetItemCount(), 0);
    int libraryIndex = 7;
    int image = 7;
    EXPECT_FALSE(lastSelection(libraryIndex, image));
    EXPECT_EQ(libraryIndex, 7);
    EXPECT_EQ(image, 7);
    // Without a library the buttons do nothing (no file dialog, no chooser).
    ci::test::ModalDialogAnswers answers;
    click(dialog->getAddButton());
    click(dialog->getCopyButton());
    click(dialog->getRemoveButton());
    EXPECT_TRUE(answers.titles().empty());
}

TEST_F(TorviImageLibraryDlgTest, LockedLibraryAllowsOnlyCopying)
{
    dialog->setLibraries(
        {{"own", library({"a.png"})}, {"shipped", lockedLibrary({"b.png"})}, {"other", library({})}});
    struct Step
    {
        int library;
        bool editable;
    };
    for (const Step step : {Step{0, true}, Step{1, false}, Step{2, true}, Step{1, false}})
    {
        chooseLibrary(step.library);
        EXPECT_EQ(dialog->getAddButton()->IsEnabled(), step.editable) << step.library;
        EXPECT_EQ(dialog->getRemoveButton()->IsEnabled(), step.editable) << step.library;
        EXPECT_TRUE(dialog->getCopyButton()->IsEnabled()) << step.library;
    }
    EXPECT_EQ(labels(), std::vector<wxString>{"b.png"});
}

TEST_F(TorviImageLibraryDlgTest, ErasedSlotsLeaveDensePositions)
{
    auto images = library({"/pictures/a.png", "/pictures/b.png", "/pictures/c.png"});
    images->eraseImage(1);
    dialog->setLibraries({{"own", images}});
    EXPECT_EQ(labels(), (std::vector<wxString>{"a.png", "c.png"}));
    int libraryIndex = -1;
    int image = -1;
    EXPECT_FALSE(lastSelection(libraryIndex, image)) << "nothing picked yet";
    clickItem(1);
    ASSERT_TRUE(lastSelection(libraryIndex, image));
    EXPECT_EQ(libraryIndex, 0);
    EXPECT_EQ(image, 2) << "the image index, not the list position";
    chooseLibrary(0);
    EXPECT_FALSE(lastSelection(libraryIndex, image)) << "a library change forgets the pick";
}

TEST_F(TorviImageLibraryDlgTest, AddingFilesSelectsTheFirstImage)
{
    auto images = library({});
    dialog->setLibraries({{"own", images}});
    const wxString red = picture("red.png", 32, 32, *wxRED);
    const wxString green = picture("green.png", 20, 40, *wxGREEN);
    const wxString blue = picture("blue.png", 16, 16, *wxBLUE);

    ci::test::ModalDialogAnswers answers;
    answers.chooseFile(red);
    click(dialog->getAddButton());
    ASSERT_EQ(usedSlots(*images), 1);
    EXPECT_EQ(labels(), std::vector<wxString>{"red.png"});
    EXPECT_EQ(selectedPositions(), std::vector<int>{0});
    int libraryIndex = -1;
    int image = -1;
    ASSERT_TRUE(lastSelection(libraryIndex, image));
    EXPECT_EQ(image, 0);

    // The same file again finds its image; a second file after it is added.
    // (GTK's chooser cannot be made to select several files without a user,
    // so several files are handed over as its Add would hand them.)
    dialog->addFiles(arrayOf({blue, red}));
    EXPECT_EQ(usedSlots(*images), 2);
    ASSERT_TRUE(lastSelection(libraryIndex, image));
    EXPECT_EQ(image, 1) << "the first file's image";

    answers.answer(wxID_OK); // green's sides are scaled to powers of two
    dialog->addFiles(arrayOf({red, green}));
    EXPECT_EQ(usedSlots(*images), 3);
    ASSERT_TRUE(lastSelection(libraryIndex, image));
    EXPECT_EQ(image, 0) << "the first file, already held, is picked";
    EXPECT_TRUE(selectedPositions().empty()) << "a later file rebuilt the list";
    EXPECT_EQ(thumbnailCentre(2), wxColour(0, 255, 0)) << "the green picture, scaled to 16 x 32";
    ASSERT_EQ(answers.messages().size(), 2u) << "the prompt and the scaling warning";
    EXPECT_EQ(answers.titles()[1], "Warning");
}

TEST_F(TorviImageLibraryDlgTest, RefusedFileIsReportedAndAddsNothing)
{
    const ci::test::MarkingCatalogue catalogue(
        {"Image is too small. Operation aborted.", "Error",
         "jpeg files (*.jpeg)|*.jpg|\t\t\t\t\t\tbmp files (*.bmp)|*.bmp|"
         "\t\t\t\t\t\tpng files (*.png)|*.png|\t\t\t\t\t\ttga files "
         "(*.tga)|*.tga|\t\t\t\t\t\tgif files (*.gif)|*.gif"});
    auto images = library({"kept.png"});
    dialog->setLibraries({{"own", images}});
    clickItem(0);
    const wxString tiny = picture("tiny.png", 8, 8, *wxRED);

    ci::test::ModalDialogAnswers answers;
    wxString wildcard;
    long style = 0;
    answers.answer(
        [&](wxDialog& shown)
        {
            auto& chooser = dynamic_cast<wxFileDialog&>(shown);
            wildcard = chooser.GetWildcard();
            style = chooser.GetWindowStyle();
            return static_cast<int>(wxID_CANCEL);
        });
    click(dialog->getAddButton());
    EXPECT_EQ(wildcard,
              ci::test::MarkingCatalogue::marked(
                  "jpeg files (*.jpeg)|*.jpg|\t\t\t\t\t\tbmp files (*.bmp)|*.bmp|\t\t\t\t\t\tpng files "
                  "(*.png)|*.png|\t\t\t\t\t\ttga files (*.tga)|*.tga|\t\t\t\t\t\tgif files (*.gif)|*.gif"));
    EXPECT_TRUE(style & wxFD_MULTIPLE);

    answers.chooseFile(tiny);
    answers.answer(wxID_OK);
    click(dialog->getAddButton());
    EXPECT_EQ(usedSlots(*images), 1);
    EXPECT_EQ(labels(), std::vector<wxString>{"kept.png"});
    ASSERT_EQ(answers.titles().size(), 3u);
    EXPECT_EQ(answers.titles()[2], ci::test::MarkingCatalogue::marked("Error"));
    EXPECT_EQ(answers.messages()[2],
              ci::test::MarkingCatalogue::marked("Image is too small. Operation aborted."));
    int libraryIndex = -1;
    int image = -1;
    EXPECT_TRUE(lastSelection(libraryIndex, image)) << "the earlier pick stays";
}

TEST_F(TorviImageLibraryDlgTest, RemovingErasesEverySelectedImage)
{
    auto first = library({"keep.png"});
    auto images = library({"a.png", "b.png", "c.png", "d.png"});
    dialog->setLibraries({{"first", first}, {"own", images}});
    chooseLibrary(1);
    clickItem(0);
    clickItem(2);
    clickItem(3);
    click(dialog->getRemoveButton());
    EXPECT_EQ(removals, (std::vector<std::pair<int, int>>{{1, 0}, {1, 2}, {1, 3}}));
    EXPECT_EQ(labels(), std::vector<wxString>{"b.png"});
    EXPECT_EQ(usedSlots(*images), 1);
    EXPECT_EQ(usedSlots(*first), 1);
    int libraryIndex = -1;
    int image = -1;
    EXPECT_FALSE(lastSelection(libraryIndex, image));

    // Adding selects the new item, but only a click picks it again.
    ci::test::ModalDialogAnswers answers;
    answers.chooseFile(picture("new.png", 16, 16, *wxBLUE));
    click(dialog->getAddButton());
    EXPECT_EQ(labels(), (std::vector<wxString>{"new.png", "b.png"})) << "the lowest free slot";
    EXPECT_EQ(selectedPositions(), std::vector<int>{0});
    EXPECT_FALSE(lastSelection(libraryIndex, image));
    clickItem(0);
    ASSERT_TRUE(lastSelection(libraryIndex, image));
    EXPECT_EQ(libraryIndex, 1);
    EXPECT_EQ(image, 0);

    // Nothing to remove without a pick.
    chooseLibrary(1);
    removals.clear();
    click(dialog->getRemoveButton());
    EXPECT_TRUE(removals.empty());
}

// Copies the selected items through the destination chooser, confirmed with
// the key that `pick` takes from the offered ones, and answers the note when
// one is expected. Returns the offered keys.
std::vector<std::string>
copyThroughChooser(TorviImageLibraryDlg& dialog, ci::test::ModalDialogAnswers& answers,
                   const std::function<std::string(const std::vector<std::string>&)>& pick, bool noteExpected)
{
    std::vector<std::string> offered;
    answers.answer(
        [&](wxDialog& shown)
        {
            auto& chooser = dynamic_cast<TorviParamsDlg&>(shown);
            const ci::ParameterMap& descriptor = chooser.getDescriptors().at(0);
            const auto* choices =
                boost::any_cast<std::vector<std::pair<std::wstring, std::string>>>(&descriptor.at("choices"));
            if (choices)
                for (const auto& choice : *choices)
                    offered.push_back(choice.second);
            ci::ParameterMap chosen;
            chosen["dst_library"] = pick(offered);
            chooser.setParameters(chosen);
            return static_cast<int>(wxID_OK);
        });
    if (noteExpected)
        answers.answer(wxID_OK);
    click(dialog.getCopyButton());
    return offered;
}

TEST_F(TorviImageLibraryDlgTest, CopyingAddsEachImageOnceAndSaysWhere)
{
    const ci::test::MarkingCatalogue catalogue(
        {"Selected images has been copied to library", "Note", "Destination library"});
    auto source = library({"a.png", "b.png", "c.png"});
    auto target = library({"b.png"});
    dialog->setLibraries({{"source", source}, {"shipped", lockedLibrary({})}, {"target", target}});
    clickItem(0);
    clickItem(1);

    ci::test::ModalDialogAnswers answers;
    for (int run = 0; run < 2; ++run)
    {
        const auto offered = copyThroughChooser(
            *dialog, answers, [](const auto& keys) { return keys.back(); }, true);
        EXPECT_EQ(offered, std::vector<std::string>{"2"}) << "neither the source nor a locked library";
    }
    EXPECT_EQ(usedSlots(*target), 2) << "a.png once; b.png was there already";
    EXPECT_EQ(usedSlots(*source), 3);
    EXPECT_EQ(target->getImages()[1].second.getName(), "a.png");
    ASSERT_EQ(answers.titles().size(), 4u);
    EXPECT_EQ(answers.titles()[0], ci::test::MarkingCatalogue::marked("Destination library"));
    EXPECT_EQ(answers.titles()[1], ci::test::MarkingCatalogue::marked("Note"));
    EXPECT_EQ(answers.messages().back(),
              ci::test::MarkingCatalogue::marked("Selected images has been copied to library") +
                  " \"target\"");
}

TEST_F(TorviImageLibraryDlgTest, LibrariesWithLookalikeNamesGetTheirOwnCopy)
{
    // Two Cyrillic and a Chinese name of one length: their 8-bit forms agree.
    const wxString cyrillic1 = wxString::FromUTF8("\xD0\x90\xD0\x91");
    const wxString cyrillic2 = wxString::FromUTF8("\xD0\x92\xD0\x93");
    const wxString chinese = wxString::FromUTF8("\xE4\xB8\x80\xE4\xBA\x8C");
    auto source = library({"a.png"});
    std::vector<boost::shared_ptr<ImageLibrary>> targets = {library({}), library({}), library({})};
    dialog->setLibraries(
        {{"source", source}, {cyrillic1, targets[0]}, {cyrillic2, targets[1]}, {chinese, targets[2]}});

    ci::test::ModalDialogAnswers answers;
    for (std::size_t chosen = 0; chosen < targets.size(); ++chosen)
    {
        chooseLibrary(0);
        clickItem(0);
        const auto offered = copyThroughChooser(
            *dialog, answers, [chosen](const auto& keys) { return keys.at(chosen); }, true);
        EXPECT_EQ(offered.size(), 3u);
        for (std::size_t t = 0; t < targets.size(); ++t)
            EXPECT_EQ(usedSlots(*targets[t]), t <= chosen ? 1 : 0) << "after copying to " << chosen;
    }
    ASSERT_EQ(answers.messages().size(), 3u);
    EXPECT_TRUE(answers.messages()[1].EndsWith("\"" + cyrillic2 + "\""));
}

TEST_F(TorviImageLibraryDlgTest, EmptyDestinationChoiceCopiesNothing)
{
    auto source = library({"a.png"});
    auto shipped = lockedLibrary({});
    dialog->setLibraries({{"source", source}, {"shipped", shipped}});
    clickItem(0);
    ci::test::ModalDialogAnswers answers;
    std::vector<std::string> offered = {"?"};
    // Confirmed with whatever the empty choice holds, and with a key that no
    // destination has (library 0 is the source itself).
    for (const char* key : {"", "0", "1"})
    {
        offered = copyThroughChooser(
            *dialog, answers, [key](const auto&) { return std::string(key); }, false);
        EXPECT_TRUE(offered.empty());
    }
    EXPECT_EQ(answers.titles().size(), 3u) << "no note";
    EXPECT_EQ(usedSlots(*source), 1);
    EXPECT_EQ(usedSlots(*shipped), 0);

    // Without a pick there is nothing to copy and no chooser.
    chooseLibrary(0);
    click(dialog->getCopyButton());
    EXPECT_EQ(answers.titles().size(), 3u);
}

TEST_F(TorviImageLibraryDlgTest, ThumbnailsOfOddSlotsStayInsideTheirData)
{
    auto images = boost::make_shared<ImageLibrary>();
    const std::vector<unsigned char> rgba = {200, 10, 20, 0, 200, 10, 20, 255,
                                             200, 10, 20, 7, 200, 10, 20, 9};
    bmp_image rgbaImage;
    rgbaImage.set(bmp_image::FORMAT_RGBA, bmp_image::TYPE_UNSIGNED_BYTE, 2, 2, rgba.data());
    images->addImage(rgbaImage, ImageID(1, 1, "rgba.png"), true);
    const std::vector<unsigned char> grey(16 * 16, 90);
    bmp_image greyImage;
    greyImage.set(bmp_image::FORMAT_GREY, bmp_image::TYPE_UNSIGNED_BYTE, 16, 16, grey.data());
    images->addImage(greyImage, ImageID(1, 1, "grey.png"), true);
    images->addImage(bmp_image(), ImageID(1, 1, "empty.png"), true);
    images->addImage(rgbImage(1, 1, 1, 2, 3), ImageID(1, 1, "one-pixel.png"), true);

    dialog->setLibraries({{"odd", images}});
    ASSERT_EQ(list().GetItemCount(), 4);
    const wxColour background = list().GetBackgroundColour();
    EXPECT_EQ(thumbnailCentre(0), wxColour(200, 10, 20)) << "alpha dropped";
    EXPECT_EQ(thumbnailCentre(1), wxColour(90, 90, 90)) << "grey spread";
    EXPECT_EQ(thumbnailCentre(2), background) << "0 x 0";
    EXPECT_EQ(thumbnailCentre(3), wxColour(1, 2, 3));
}

TEST_F(TorviImageLibraryDlgTest, ModalRunEndsWithThePick)
{
    const ci::test::MarkingCatalogue catalogue({"Image library", "Add", "Remove", "Copy to other library"});
    TorviImageLibraryDlg modal(frame, nullptr, {});
    EXPECT_EQ(modal.GetTitle(), ci::test::MarkingCatalogue::marked("Image library"));
    EXPECT_EQ(modal.getAddButton()->GetLabel(), ci::test::MarkingCatalogue::marked("Add"));
    EXPECT_EQ(modal.getRemoveButton()->GetLabel(), ci::test::MarkingCatalogue::marked("Remove"));
    EXPECT_EQ(modal.getCopyButton()->GetLabel(), ci::test::MarkingCatalogue::marked("Copy to other library"));
    auto images = library({"a.png", "b.png"});
    modal.setLibraries({{"own", images}});
    wxListCtrl* shownList = modal.getImageList();

    EXPECT_EQ(ci::test::runModal(modal,
                                 [&modal, shownList]
                                 {
                                     shownList->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                                     wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, shownList->GetId());
                                     selected.SetEventObject(shownList);
                                     selected.m_itemIndex = 1;
                                     shownList->GetEventHandler()->ProcessEvent(selected);
                                     click(dynamic_cast<wxButton*>(modal.FindWindow(wxID_OK)));
                                 }),
              wxID_OK);
    int libraryIndex = -1;
    int image = -1;
    ASSERT_TRUE(modal.getLastSelection(libraryIndex, image));
    EXPECT_EQ(libraryIndex, 0);
    EXPECT_EQ(image, 1);
}

} // namespace
