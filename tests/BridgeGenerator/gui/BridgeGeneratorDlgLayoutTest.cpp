// The thermal-bridge generator dialog laid out in full: every node type and
// every page of its parameters at the dialog's default size and at
// 1280 x 800, nothing cut off, drawn over or squeezed.

#include "BridgeGeneratorDlgDriving.h"

#include "BridgeGenerator.h"

#include "AnySerializationTypes.h"
#include "AuiArt.h"
#include "LayoutCheck.h"
#include "WindowCapture.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/filefn.h>
#include <wx/frame.h>

#include <string>

namespace Veltrin::test
{
namespace
{
using namespace bridge_dialog;

class BridgeGeneratorDlgLayoutTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        static const bool registered = (addAnySerializationTypes(), true);
        (void)registered;
        // The program's dark look, as the application starts it.
        AuiArt::init(0);
        // The program reads its pictures from the resource folder it starts in.
        previousFolder = wxGetCwd();
        wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
        host = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(400, 300));
        host->Show();
        dialog = new BridgeGeneratorDlg(host, boost::make_shared<ci::UnitsManager>(), BridgeGeneratorInput(),
                                        nullptr, nullptr, {});
        dialog->Show();
        ci::test::processPendingEvents();
    }
    void TearDown() override
    {
        dialog->Destroy();
        host->Destroy();
        ci::test::processPendingEvents();
        AuiArt::cleanup();
        wxSetWorkingDirectory(previousFolder);
    }

    // Every page of the node's parameters shown in turn and checked.
    void checkEveryPage(const std::string& size)
    {
        ASSERT_TRUE(ci::test::laidOutInFull(*dialog)) << GetParam() << " at " << size;
        TorviKastelworksWidgets::TorviParamsPanel* node = nodePanel(*dialog);
        ASSERT_NE(node, nullptr);
        wxAuiNotebook* pages = firstNotebookBelow(*node);
        ASSERT_NE(pages, nullptr);
        for (std::size_t page = 0; page < pages->GetPageCount(); ++page)
        {
            node->setSubpanelsNotebookSelection(static_cast<int>(page));
            ci::test::processPendingEvents();
            EXPECT_TRUE(ci::test::laidOutInFull(*dialog))
                << GetParam() << " at " << size << ", page '" << pages->GetPageText(page) << "'";
        }
    }

    wxString previousFolder;
    wxFrame* host = nullptr;
    BridgeGeneratorDlg* dialog = nullptr;
};

TEST_P(BridgeGeneratorDlgLayoutTest, EveryPageOfTheNodeTypeIsLaidOutInFull)
{
    ASSERT_TRUE(chooseNodeType(*dialog, GetParam()));
    ci::test::drawnImage(*dialog).SaveFile(std::string("/tmp/i226/unit_") + GetParam() + ".png", wxBITMAP_TYPE_PNG);
    checkEveryPage("the default size");
    ci::test::resizeAndLayOut(*dialog, 1280, 800);
    checkEveryPage("1280 x 800");
}

INSTANTIATE_TEST_SUITE_P(NodeTypes, BridgeGeneratorDlgLayoutTest,
                         ::testing::Values("__wall1__", "__t1__", "__l1__", "__ceiling1__", "__ceiling2__"));

} // namespace
} // namespace Veltrin::test
