#include "wxTorviAboutDlg/TorviAboutDlg.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "GuiTestEnvironment.h"
#include "LayoutColours.h"
#include "MarkingCatalogue.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace
{

using TorviKastelworksWidgets::TorviAboutDlg;
using TorviKastelworksWidgets::TorviAboutReseller;
using TorviKastelworksWidgets::TorviAboutResellers;
using Catalogue = ci::test::MarkingCatalogue;
using D = ci::SoftwareDistributor;

class TorviAboutDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("veltrin-about-" + std::to_string(wxGetProcessId()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        productLogo = logo("product.png", wxSize(40, 20));
        resellers.reseller1 =
            TorviAboutReseller{logo("one.png", wxSize(30, 11)), "One", "https://one.example/"};
        resellers.reseller2 = TorviAboutReseller{logo("two.bmp", wxSize(25, 13)), "", "https://two.example/"};
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    wxString logo(const std::string& name, const wxSize& size)
    {
        const wxString path = wxString((folder / name).string());
        wxImage picture(size);
        EXPECT_TRUE(picture.SaveFile(path, name.size() > 4 && name.substr(name.size() - 4) == ".bmp"
                                               ? wxBITMAP_TYPE_BMP
                                               : wxBITMAP_TYPE_PNG));
        return path;
    }

    std::unique_ptr<TorviAboutDlg>
    make(D distributor, const wxString& note = "03/04/2019", const wxString& logoFile = wxString(),
         boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> layout = nullptr)
    {
        return std::make_unique<TorviAboutDlg>(frame.get(), ci::SoftwareDescriptor(L"Veltrin"), distributor,
                                               "4.0.5", " Pro", note,
                                               logoFile.empty() ? productLogo : logoFile, layout, resellers);
    }

    // The sizes of the pictures added to the distributor section.
    static std::vector<wxSize> resellerLogos(const TorviAboutDlg& dialog)
    {
        std::vector<wxSize> sizes;
        for (const wxSizerItem* item : dialog.getDistributorLogoSizer()->GetChildren())
            if (const auto* picture = dynamic_cast<wxStaticBitmap*>(item->GetWindow()))
                sizes.push_back(picture->GetBitmap().GetSize());
        return sizes;
    }

    widgets_test::TestFrame frame;
    std::filesystem::path folder;
    wxString productLogo;
    TorviAboutResellers resellers;
};

TEST_F(TorviAboutDlgTest, NameVersionNoteAndYear)
{
    const Catalogue catalogue({"version", "About"});
    struct Case
    {
        const char* note;
        wxString productText;
    };
    const std::vector<Case> cases = {
        {"03/04/2019", "Veltrin Pro " + Catalogue::marked("version") + " 4.0.5 (03/04/2019)"},
        {"", "Veltrin Pro " + Catalogue::marked("version") + " 4.0.5"},
    };
    for (const Case& c : cases)
    {
        auto dialog = make(D::none, c.note);
        EXPECT_EQ(dialog->GetTitle(), "Veltrin Pro");
        EXPECT_EQ(dialog->getProductText()->GetLabel(), c.productText);
        EXPECT_EQ(dialog->getYearText()->GetLabel(), wxString::Format("%i", wxDateTime::Now().GetYear()));
        EXPECT_EQ(dialog->getProductLogo()->GetBitmap().GetSize(), wxSize(40, 20));
    }
}

TEST_F(TorviAboutDlgTest, DistributorSectionOnlyForAResellerWithData)
{
    const Catalogue catalogue({"Distributed by:"});
    struct Case
    {
        const char* what;
        D distributor;
        bool withData;
        bool label;
        std::vector<wxSize> logos;
        int link; // 0: none
        wxString linkLabel;
    };
    const std::vector<Case> cases = {
        {"maker's own copy", D::none, true, false, {}, 0, ""},
        {"reseller 1", D::reseller1, true, true, {wxSize(30, 11)}, 1, "One"},
        {"reseller 2, label from its address",
         D::reseller2,
         true,
         true,
         {wxSize(25, 13)},
         2,
         "https://two.example/"},
        {"an unknown distributor", static_cast<D>(7), true, false, {}, 0, ""},
        {"reseller 1 without installation data", D::reseller1, false, false, {}, 0, ""},
    };
    int plainHeight = 0;
    for (const Case& c : cases)
    {
        if (!c.withData)
            resellers = TorviAboutResellers();
        auto dialog = make(c.distributor);
        dialog->Show();
        widgets_test::settle(*dialog);
        EXPECT_EQ(dialog->getDistributorLabel()->IsShown(), c.label) << c.what;
        if (c.label)
        {
            EXPECT_EQ(dialog->getDistributorLabel()->GetLabel(), Catalogue::marked("Distributed by:"));
        }
        EXPECT_EQ(resellerLogos(*dialog), c.logos) << c.what;
        for (int reseller : {1, 2})
        {
            wxHyperlinkCtrl* link = dialog->getResellerLink(reseller);
            EXPECT_EQ(link->IsShown(), reseller == c.link) << c.what << ", link " << reseller;
            if (reseller == c.link)
            {
                EXPECT_EQ(link->GetLabel(), c.linkLabel) << c.what;
                EXPECT_EQ(link->GetURL(), reseller == 1 ? "https://one.example/" : "https://two.example/");
            }
        }
        // Hidden items take no room: the dialog is its shown items' height.
        const int height = dialog->GetClientSize().GetHeight();
        EXPECT_EQ(height, dialog->GetSizer()->GetMinSize().GetHeight()) << c.what;
        if (c.distributor == D::none)
            plainHeight = height;
        else if (c.label)
        {
            EXPECT_GT(height, plainHeight + 11) << c.what;
        }
        else
        {
            EXPECT_EQ(height, plainHeight) << c.what;
        }
    }
}

TEST_F(TorviAboutDlgTest, ProductLogoOnlyFromAReadableFile)
{
    {
        auto dialog = std::make_unique<TorviAboutDlg>(frame.get(), ci::SoftwareDescriptor(L"Veltrin"),
                                                      D::none, "1", "", "", wxString(), nullptr);
        EXPECT_FALSE(dialog->getProductLogo()->GetBitmap().IsOk()) << "no file name";
    }
    const wxString missing = wxString((folder / "missing.png").string());
    auto dialog = make(D::none, "", missing);
    EXPECT_FALSE(dialog->getProductLogo()->GetBitmap().IsOk()) << "a missing file";
}

TEST_F(TorviAboutDlgTest, ColoursOnlyFromAGraphicLayout)
{
    wxDialog plain(frame.get(), wxID_ANY, "plain");
    auto untouched = make(D::none);
    EXPECT_EQ(untouched->GetBackgroundColour(), plain.GetBackgroundColour());

    auto layout = ci::test::themedLayout(wxColour(200, 210, 220));
    layout->m_backgroundColor = wxColour(12, 34, 56);
    auto themed = make(D::none, "", wxString(), layout);
    EXPECT_EQ(themed->GetBackgroundColour(), wxColour(12, 34, 56));
}

TEST_F(TorviAboutDlgTest, OkEndsTheModalDialog)
{
    auto dialog = make(D::reseller1);
    dialog->Centre(wxBOTH);
    wxButton* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ci::test::runModal(*dialog,
                                 [ok]
                                 {
                                     wxCommandEvent clicked(wxEVT_BUTTON, wxID_OK);
                                     clicked.SetEventObject(ok);
                                     ok->ProcessWindowEvent(clicked);
                                 }),
              wxID_OK);
}

} // namespace
