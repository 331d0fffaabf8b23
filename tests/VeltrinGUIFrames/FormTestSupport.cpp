#include "FormTestSupport.h"

#include "GuiTestEnvironment.h"

#include <wx/aui/auibar.h>
#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>

namespace frames_test
{

wxString marked(const char* english)
{
    return ci::test::MarkingCatalogue::marked(wxString::FromUTF8(english));
}

void expectToolBar(wxAuiToolBar& toolBar, const std::vector<ToolRow>& rows, int iconSize)
{
    ASSERT_EQ(toolBar.GetToolCount(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const ToolRow& row = rows[i];
        const wxAuiToolBarItem* item = toolBar.FindToolByIndex(static_cast<int>(i));
        SCOPED_TRACE("tool " + std::to_string(i));
        ASSERT_NE(item, nullptr);
        if (row.id == SEPARATOR)
        {
            EXPECT_EQ(item->GetKind(), wxITEM_SEPARATOR);
            continue;
        }
        EXPECT_EQ(item->GetKind(), row.kind);
        EXPECT_EQ(item->GetId(), row.id);
        EXPECT_EQ(item->GetLabel(), row.label ? marked(row.label) : wxString());
        EXPECT_EQ(item->GetShortHelp(), marked(row.tooltip));
        EXPECT_TRUE(item->GetLongHelp().empty());
        wxImage file;
        ASSERT_TRUE(file.LoadFile(wxString("Icons/") + row.file, wxBITMAP_TYPE_PNG)) << row.file;
        const wxImage shown = item->GetBitmapFor(&toolBar).ConvertToImage();
        ASSERT_EQ(shown.GetSize(), wxSize(iconSize, iconSize)) << row.file;
        EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + iconSize * iconSize * 3, file.GetData()))
            << row.file;
    }
}

std::vector<std::string> dispatch(std::vector<std::string>& calls, wxEvtHandler& target, wxEvent& event)
{
    calls.clear();
    target.ProcessEvent(event);
    return calls;
}

std::vector<wxWindow*> childrenOf(const wxWindow& window)
{
    std::vector<wxWindow*> children;
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel()) // the docking manager's hint window
            children.push_back(child);
    return children;
}

bool closeDestroys(wxWindow& window)
{
    // Shared with the handler, which stays bound when the window lives on.
    auto destroyed = std::make_shared<bool>(false);
    wxWindow* const target = &window;
    window.Bind(wxEVT_DESTROY,
                [destroyed, target](wxWindowDestroyEvent& event)
                {
                    *destroyed = *destroyed || event.GetEventObject() == target;
                    event.Skip();
                });
    const bool closed = window.Close();
    ci::test::processPendingEvents();
    return closed && *destroyed;
}

void FormTest::SetUp()
{
    m_savedFolder = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
}

void FormTest::TearDown()
{
    ci::test::processPendingEvents();
    m_catalogue.reset();
    wxSetWorkingDirectory(m_savedFolder);
}

void FormTest::markTexts(const std::vector<wxString>& keys)
{
    m_catalogue = std::make_unique<ci::test::MarkingCatalogue>(keys);
}

} // namespace frames_test
