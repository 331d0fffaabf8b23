// The report window on real windows: the expansion of the template's tags,
// when a report is generated, the built-in templates' reports, saving
// reports and templates, the template kept with the project, links,
// favourites and margins.

#include "RichTextHandlers.h"
#include "RichTextReportFrame.h"

#include "AnySerializationTypes.h"
#include "AuiArt.h"
#include "AuiTabArt.h"
#include "AuiToolBarArt.h"
#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "ReportTagFactory.h"
#include "Settings.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/base64.h>
#include <wx/imagpng.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextprint.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/textfile.h>

#include <boost/make_shared.hpp>

#include <tinyxml2.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>

namespace Veltrin::test
{
namespace
{

namespace fs = std::filesystem;

// Drives a real report window and checks what its controls, files and parameter maps hold after
// each step. The fixture gives a tag factory four string tags, puts the report frame under a
// parent frame and passes it callbacks that read and write the fixture's own members. Text goes
// into the template control, parse() builds the report control's content from it, and the tests
// compare the two buffers as plain text. Commands run by calling the frame's handlers or switching
// its pages. Answers for modal dialogs must be queued before the command that opens them, because
// that command blocks until the dialog ends.
const wxString resources = wxT(VELTRIN_RESOURCE_DIR);

// Ties a tag to a value: bind is the key looked up in the value map, tag is the text between the
// angle brackets. With bind "name" and tag L"name", <name> in a template becomes the value stored
// under "name", here Wall.
ci::ParameterMap stringDescriptor(const std::string& bind, const std::wstring& tag)
{
    return ci::ParameterMap{{"type", std::string("string")},
                            {"bind", bind},
                            {"name", std::wstring(L"Name of ") + tag},
                            {"__tag__", tag}};
}

// The text of a container with its paragraphs one per line.
wxString containerText(wxRichTextParagraphLayoutBox& box)
{
    // A nested box or cell counts its positions from its own start, so its own range is asked for
    // and not its range inside the parent. That lets the same helper read a whole buffer, a table
    // cell and a text box.
    return box.GetTextForRange(box.GetOwnRange());
}

// The frame's callbacks capture this fixture, so the frame must be gone before the members are.
// wxWidgets owns both windows, hence the raw pointers and the explicit Destroy() calls in
// TearDown().
class RichTextReportFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // wxRichTextBuffer keeps its file handlers in a list shared by the whole process, so they
        // are registered before a frame exists that loads or saves through them.
        installRichTextHandlers();
        // Each value tries a different risk of expansion: plain text, a value that brings in a
        // lone <, a value that reads like its own tag, and one of 32 characters that replaces a
        // tag of six, so that positions after it move.
        const ci::ParameterMap values{{"name", std::wstring(L"Wall")},
                                      {"hint", std::wstring(L"<5 K")},
                                      {"self", std::wstring(L"<self>")},
                                      {"long", std::wstring(L"a value much longer than its tag")}};
        // The last argument is the project's name, the value of <project_name>; the save test
        // calls this again with another name to see it in the report.
        factory->generateTags(values,
                              {stringDescriptor("name", L"name"), stringDescriptor("hint", L"hint"),
                               stringDescriptor("self", L"self"), stringDescriptor("long", L"long")},
                              nullptr, L"Project");
        // The parent is a separate main window because closing the report window has to enable it
        // again, which the closing test checks.
        parent = new wxFrame(nullptr, wxID_ANY, "main");
        parent->Show();
        // The first callback hands the stored report parameters to the frame, the second takes
        // changed ones back. Both work on reportParams, so a test can prepare values before the
        // frame reads them and inspect what it wrote.
        frame = new RichTextReportFrame(
            factory, settings, [this](ci::ParameterMap& out) { out = reportParams; },
            [this](const ci::ParameterMap& in) { reportParams = in; }, wxT("report1.xml"), resources, parent,
            wxT("Print report"), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE);
        // Links are recorded instead of opened, so no browser starts during a test. Returning true
        // reports to the frame that the link was opened.
        frame->setBrowserFunction(
            [this](const wxString& url)
            {
                opened.push_back(url);
                return true;
            });
        // Starts each test from the default template, which has no file name; the tests of saving
        // and of favourites depend on that empty name.
        frame->clear();
    }

    void TearDown() override
    {
        // Destroy() on a top-level window only queues it for deletion. The pending events are
        // processed here so that the deletion happens while the fixture members used by the
        // frame's callbacks still exist.
        frame->Destroy();
        parent->Destroy();
        ci::test::processPendingEvents();
    }

    wxRichTextCtrl& templ() { return *frame->getTemplateCtrl(); }
    wxRichTextCtrl& report() { return *frame->getReportCtrl(); }

    // Changes the template control alone. The report keeps its old text until parse() runs or the
    // frame generates it on being shown or on a page change.
    void setTemplate(const wxString& text)
    {
        templ().Clear();
        templ().WriteText(text);
    }

    // Generates before reading, so it can't be used to check whether the frame generated a report
    // by itself; those tests read the report's buffer directly.
    wxString reportText()
    {
        frame->parse();
        return containerText(report().GetBuffer());
    }

    boost::shared_ptr<ReportTagFactory> factory =
        boost::make_shared<ReportTagFactory>(boost::make_shared<ci::UnitsManager>());
    boost::shared_ptr<Settings> settings = boost::make_shared<Settings>();
    // Stands for the parameters kept with the project; the frame reaches it through the two
    // callbacks given to its constructor.
    ci::ParameterMap reportParams;
    // The URLs passed to the browser function, in the order of the clicks.
    std::vector<wxString> opened;
    // Holds the queued answers and records the titles and messages of the dialogs shown. Comparing
    // the number of titles before and after a command tells whether it asked anything.
    ci::test::ModalDialogAnswers dialogs;
    wxFrame* parent = nullptr;
    RichTextReportFrame* frame = nullptr;
    ci::test::ScratchFolder files;
};

// The colour of the painted pixels of a tool bitmap; invalid when none is painted.
wxColour paintedColour(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    // Scans row by row and stops at the first fully opaque pixel. Partly transparent pixels at
    // soft edges are passed over, so they can't decide the result. An image without alpha counts
    // as painted everywhere and gives its top left pixel.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!image.HasAlpha() || image.GetAlpha(x, y) == wxALPHA_OPAQUE)
                return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    // A default wxColour is invalid, so comparing it with a valid theme colour fails the test
    // instead of matching by chance.
    return wxColour();
}

TEST_F(RichTextReportFrameTest, TheWindowTakesTheApplicationsLookAndTheDocumentsKeepTheirPaper)
{
    // Expected colours are read from the layout in use and not written as constants, so the test
    // still holds when the theme's values change.
    const auto layout = AuiArt::getGraphicLayout();
    EXPECT_EQ(frame->GetBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(frame->GetForegroundColour(), layout->m_foregroundColor);
    for (wxAuiNotebook* notebook : {frame->getMainNotebook(), frame->getSideNotebook()})
    {
        // GetArtProvider() returns the base type; the cast succeeds only if the application's own
        // art is installed and not the toolkit's default.
        EXPECT_NE(dynamic_cast<AuiTabArt*>(notebook->GetArtProvider()), nullptr) << notebook->GetName();
        for (std::size_t page = 0; page < notebook->GetPageCount(); ++page)
            EXPECT_EQ(notebook->GetPage(page)->GetBackgroundColour(), layout->m_backgroundColor)
                << notebook->GetPageText(page);
    }
    EXPECT_NE(dynamic_cast<AuiToolBarArt*>(frame->getToolBar()->GetArtProvider()), nullptr);
    EXPECT_EQ(frame->getFavouritesListBox()->GetForegroundColour(), layout->m_foregroundColor);

    // The tools are drawn in the theme's tool colours, disabled ones too.
    wxAuiToolBarItem* bold = frame->getToolBar()->FindTool(ID_REPORT_BOLD);
    ASSERT_NE(bold, nullptr);
    // The bitmap is fetched for the toolbar's window, so it comes in the size that suits that
    // window's scaling.
    EXPECT_EQ(paintedColour(bold->GetBitmapFor(frame->getToolBar())), layout->m_toolColor);
    EXPECT_EQ(paintedColour(bold->GetDisabledBitmapFor(frame->getToolBar())), layout->m_toolDisabledColor);

    // The style box and list show their styles in black; the template and
    // the report are not painted in the theme's colours.
    EXPECT_EQ(frame->getStyleComboCtrl()->GetForegroundColour(), *wxBLACK);
    EXPECT_EQ(frame->getStyleListCtrl()->GetForegroundColour(), *wxBLACK);
    for (wxRichTextCtrl* document : {&templ(), &report()})
        EXPECT_NE(document->GetBackgroundColour(), layout->m_backgroundColor);
}

TEST_F(RichTextReportFrameTest, ExpansionReplacesEveryTagOfTheTemplateAndNothingElse)
{
    struct Case
    {
        const char* what;
        const wchar_t* templateText;
        const wchar_t* reportText;
    };
    // The rules behind the table: a tag runs from the last < before a > up to that >, so in "x < y
    // <name> z" the first < stays as text. An unknown name gives "-". Inserted values are not
    // scanned again: otherwise "<5 K" would join the later > into a tag, and <self> would be
    // replaced without end. In the last case the line break stays part of the name, so the result
    // is "-" and not "Wall".
    const Case cases[] = {
        {"no tags", L"A plain report > with < signs", L"A plain report > with < signs"},
        {"two < before a >", L"x < y <name> z", L"x < y Wall z"},
        {"a > without <", L"a > b <name>", L"a > b Wall"},
        {"unknown name", L"before <nothing?f=1> after", L"before - after"},
        {"values longer than tags at the end", L"<long>,<long>",
         L"a value much longer than its tag,a value much longer than its tag"},
        {"a value with < and a later >", L"<hint> then > later", L"<5 K then > later"},
        {"a value that is its own tag", L"<self> and <self>", L"<self> and <self>"},
        {"an open < at the end", L"<name> open <name", L"Wall open <name"},
        {"a tag across a line break", L"a <na\nme> b", L"a - b"},
    };
    for (const Case& c : cases)
    {
        // The cases share one frame, so each one also has to replace the report left by the case
        // before it.
        setTemplate(c.templateText);
        EXPECT_EQ(reportText().ToStdWstring(), c.reportText) << c.what;
        EXPECT_EQ(containerText(templ().GetBuffer()).ToStdWstring(), c.templateText)
            << c.what << ": template kept";
    }
}

// Cells and text boxes are containers with their own text, which the text of the top-level
// paragraphs does not include, so expansion has to visit each container.
TEST_F(RichTextReportFrameTest, TagsInTableCellsAndTextBoxesAreExpandedInPlace)
{
    templ().Clear();
    templ().WriteText(wxT("Table:"));
    templ().Newline();
    wxRichTextTable* table = templ().WriteTable(1, 2);
    ASSERT_TRUE(table);
    // The focus object decides which container WriteText() writes into; setting it to nullptr
    // leads back to the buffer itself.
    templ().SetFocusObject(table->GetCell(0, 0));
    templ().WriteText(wxT("<name>"));
    templ().SetFocusObject(table->GetCell(0, 1));
    templ().WriteText(wxT("<unknown>"));
    templ().SetFocusObject(nullptr);
    // Puts the caret behind the table, so that the text box becomes a neighbour of the table and
    // not part of it.
    templ().MoveEnd();
    wxRichTextBox* box = templ().WriteTextBox(wxRichTextAttr());
    ASSERT_TRUE(box);
    templ().SetFocusObject(box);
    templ().WriteText(wxT("boxed <long>"));
    templ().SetFocusObject(nullptr);

    frame->parse();
    // The set is ordered by pointer, so its order says nothing about the place in the document.
    // The loop below therefore tells the containers apart by type.
    std::set<wxRichTextParagraphLayoutBox*> boxes;
    getParagraphLayoutBoxes(&report().GetBuffer(), boxes);
    std::vector<wxRichTextTable*> tables;
    std::vector<wxString> boxTexts;
    for (wxRichTextParagraphLayoutBox* b : boxes)
    {
        // Tables and cells both derive from wxRichTextBox in the toolkit. The table is tested
        // first and cells are excluded, which leaves just the free-standing text box for boxTexts.
        if (auto* t = dynamic_cast<wxRichTextTable*>(b))
            tables.push_back(t);
        else if (dynamic_cast<wxRichTextBox*>(b) && !dynamic_cast<wxRichTextCell*>(b))
            boxTexts.push_back(containerText(*b));
    }
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(containerText(*tables[0]->GetCell(0, 0)), wxT("Wall"));
    EXPECT_EQ(containerText(*tables[0]->GetCell(0, 1)), wxT("-"));
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_EQ(boxTexts[0], wxT("boxed a value much longer than its tag"));
}

// The tag opens in the paragraph before the table and closes in the one after it, so the
// replacement deletes the table with its four cells. Cells noted for expansion before that would
// then be pointers to deleted objects.
TEST_F(RichTextReportFrameTest, ATagRunningAcrossATableReplacesItWholeAndItsCellsAreNotVisitedAfter)
{
    templ().Clear();
    templ().WriteText(wxT("before <open"));
    templ().Newline();
    wxRichTextTable* table = templ().WriteTable(2, 2);
    ASSERT_TRUE(table);
    for (int cell = 0; cell < 4; ++cell)
    {
        // Turns a running number into row and column: cell 3 gives row 1, column 1. The tags in
        // the cells would produce "Wall" in the report if a cell were still expanded into it.
        templ().SetFocusObject(table->GetCell(cell / 2, cell % 2));
        templ().WriteText(wxT("<name> <long>"));
    }
    templ().SetFocusObject(nullptr);
    templ().MoveEnd();
    templ().Newline();
    templ().WriteText(wxT("close> after <name>"));

    frame->parse();
    std::set<wxRichTextParagraphLayoutBox*> boxes;
    getParagraphLayoutBoxes(&report().GetBuffer(), boxes);
    // An empty set also shows that getParagraphLayoutBoxes() collects nested containers and leaves
    // out the buffer it is given.
    EXPECT_TRUE(boxes.empty()) << "the table was inside the tag";
    EXPECT_EQ(containerText(report().GetBuffer()), wxT("before - after Wall"));
}

TEST_F(RichTextReportFrameTest, APageBreakIsAnEmptyTextBoxInItsOwnParagraphThatStartsAPage)
{
    setTemplate(wxT("before"));
    // The break is inserted at the caret, so the caret has to stand behind "before".
    templ().MoveEnd();
    RichTextReportFrame::insertPageBreak(&templ());
    templ().WriteText(wxT("after"));

    // One entry per top-level paragraph, in document order: whether that paragraph starts a new
    // page.
    std::vector<bool> breaks;
    int boxes = 0;
    for (wxRichTextObjectList::compatibility_iterator node = templ().GetBuffer().GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        ASSERT_TRUE(paragraph);
        breaks.push_back(paragraph->GetAttributes().HasPageBreak());
        for (wxRichTextObjectList::compatibility_iterator part = paragraph->GetChildren().GetFirst(); part;
             part = part->GetNext())
            if (auto* box = dynamic_cast<wxRichTextBox*>(part->GetData()))
            {
                ++boxes;
                EXPECT_EQ(containerText(*box), wxEmptyString);
            }
    }
    EXPECT_EQ(boxes, 1);
    // At least three paragraphs: the text before, the one holding the box, and the text after.
    ASSERT_GE(breaks.size(), 3u);
    EXPECT_FALSE(breaks.front()) << "the text before stays on its page";
    // Exactly one paragraph may carry the break. If the attribute passed on to the paragraph with
    // "after", that one would start yet another page.
    EXPECT_EQ(std::count(breaks.begin(), breaks.end(), true), 1);
    EXPECT_TRUE(templ().GetValue().StartsWith(wxT("before")));
    EXPECT_TRUE(templ().GetValue().EndsWith(wxT("after")));
}

// The report's text tells which generation ran: it stays "first Wall" until a new generation takes
// in the changed template.
TEST_F(RichTextReportFrameTest, ShowingGeneratesOnTheFirstShowAndOnEnteringTheReportPageOnly)
{
    setTemplate(wxT("first <name>"));
    frame->Show(true);
    EXPECT_EQ(frame->getMainNotebook()->GetSelection(), 1);
    EXPECT_EQ(containerText(report().GetBuffer()), wxT("first Wall"));
    // Leaves the window hidden with the Template page selected, the state in which the second
    // showing must neither change the page nor generate.
    frame->getMainNotebook()->SetSelection(0);
    frame->Show(false);

    setTemplate(wxT("second <name>"));
    frame->Show(true);
    EXPECT_EQ(frame->getMainNotebook()->GetSelection(), 0);
    EXPECT_EQ(containerText(report().GetBuffer()), wxT("first Wall"))
        << "nothing generated on the Template page";
    // SetSelection(), unlike ChangeSelection(), sends the page events, so it acts here like a
    // click on the tab and starts the generation.
    frame->getMainNotebook()->SetSelection(1);
    EXPECT_EQ(containerText(report().GetBuffer()), wxT("second Wall"));
    frame->Show(false);
}

TEST_F(RichTextReportFrameTest, ABuiltInTemplateLocksTheTemplatePageAndHidingRestoresTheUsersTemplate)
{
    // Unsaved text of the user. Showing a built-in report replaces what the template control
    // holds, so the frame has to keep this text aside and bring it back.
    setTemplate(wxT("my own <name>"));
    ASSERT_TRUE(frame->showAndGenerateReport(frame->getTemplatesFolder() + wxT("areas.xml")));
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(frame->isLocked());
    EXPECT_EQ(frame->getMainNotebook()->GetSelection(), 1);
    EXPECT_EQ(frame->getMainNotebook()->GetPageText(0), wxEmptyString);
    EXPECT_NE(containerText(report().GetBuffer()).Find(wxT("Areas")), wxNOT_FOUND);
    // The attempt to change the page has to be refused while the frame is locked, so the selection
    // stays at 1.
    frame->getMainNotebook()->SetSelection(0);
    EXPECT_EQ(frame->getMainNotebook()->GetSelection(), 1) << "the Template tab cannot be selected";

    // Hiding the window ends the lock: the tab gets its label back and the user's text returns to
    // the template control.
    frame->Show(false);
    EXPECT_FALSE(frame->isLocked());
    EXPECT_EQ(frame->getMainNotebook()->GetPageText(0), wxT("Template"));
    EXPECT_EQ(containerText(templ().GetBuffer()), wxT("my own <name>"));
}

// A failed load must be noticed before the window is shown or locked, and must not cost the user
// the unsaved template.
TEST_F(RichTextReportFrameTest, AMissingBuiltInTemplateShowsNothingAndKeepsTheUsersTemplate)
{
    setTemplate(wxT("my own"));
    ASSERT_FALSE(frame->showAndGenerateReport(frame->getTemplatesFolder() + wxT("missing.xml")));
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(frame->isLocked());
    EXPECT_EQ(containerText(templ().GetBuffer()), wxT("my own"));
}

TEST_F(RichTextReportFrameTest, TheReportIsSavedByItsExtensionAndAFailedSaveKeepsTheOldFile)
{
    // A name made of markup characters shows whether each format escapes it: HTML has to write
    // &lt;b&gt; &amp; Co, while plain text keeps <b> & Co.
    factory->generateTags(ci::ParameterMap{}, {}, nullptr, L"<b> & Co");
    setTemplate(wxT("Project <project_name> line"));
    templ().Newline();
    templ().WriteText(wxT("second <nothing>"));
    templ().Newline();
    // Encoding and decoding the picture needs the PNG handler. The list belongs to the whole
    // process and takes ownership of the handler, so it is added just when none is there.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // A picture of one colour, so that any pixel can be compared after decoding; PNG is lossless,
    // so the colour must come back exactly.
    wxImage picture(8, 6);
    picture.SetRGB(wxRect(0, 0, 8, 6), 200, 30, 10);
    ASSERT_TRUE(templ().WriteImage(picture, wxBITMAP_TYPE_PNG));
    frame->parse();

    const fs::path html = files.path() / "r.html";
    const fs::path xml = files.path() / "r.xml";
    const fs::path txt = files.path() / "r.txt";
    // The same report is saved three times, and the extension alone picks the format.
    ASSERT_TRUE(frame->saveReport(wxString(html.string())));
    ASSERT_TRUE(frame->saveReport(wxString(xml.string())));
    ASSERT_TRUE(frame->saveReport(wxString(txt.string())));

    const std::string page = ci::test::readFileBytes(html);
    EXPECT_NE(page.find("&lt;b&gt; &amp; Co"), std::string::npos) << page;
    EXPECT_NE(page.find("style=\""), std::string::npos) << "paragraph formatting as CSS";
    // The picture is written into the page itself, as a PNG.
    const std::string inlinePng = "data:image/png;base64,";
    const std::size_t data = page.find(inlinePng);
    ASSERT_NE(data, std::string::npos) << page;
    // The encoded data runs from behind the prefix to the quote that closes the attribute.
    // Decoding just this piece and loading it as an image proves that the picture is complete.
    const std::size_t begin = data + inlinePng.size();
    const std::string encoded = page.substr(begin, page.find('"', begin) - begin);
    const wxMemoryBuffer png = wxBase64Decode(encoded.c_str(), encoded.size());
    ASSERT_GT(png.GetDataLen(), 8u);
    EXPECT_EQ(std::string(static_cast<const char*>(png.GetData()), 4), "\x89PNG");
    wxMemoryInputStream pngStream(png.GetData(), png.GetDataLen());
    wxImage decoded;
    ASSERT_TRUE(decoded.LoadFile(pngStream, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(decoded.GetSize(), wxSize(8, 6));
    EXPECT_EQ(wxColour(decoded.GetRed(3, 3), decoded.GetGreen(3, 3), decoded.GetBlue(3, 3)), wxColour(200, 30, 10));

    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(xml.string().c_str()), tinyxml2::XML_SUCCESS);
    // Collects the text runs of the top-level paragraphs, with | after each run. The parser has
    // already turned the entities back into characters, so the plain name is searched for; it must
    // lie within a single run, since a | would otherwise split it.
    std::string texts;
    for (const tinyxml2::XMLElement* p =
             document.RootElement()->FirstChildElement("paragraphlayout")->FirstChildElement("paragraph");
         p; p = p->NextSiblingElement("paragraph"))
        for (const tinyxml2::XMLElement* t = p->FirstChildElement("text"); t;
             t = t->NextSiblingElement("text"))
            texts += std::string(t->GetText() ? t->GetText() : "") + "|";
    EXPECT_NE(texts.find("<b> & Co"), std::string::npos) << texts;

    // The file is read line by line to show that each paragraph ends its own line. The picture
    // adds no line that the test relies on.
    wxTextFile text(wxString(txt.string()));
    ASSERT_TRUE(text.Open());
    ASSERT_GE(text.GetLineCount(), 2u);
    EXPECT_EQ(text.GetLine(0), wxT("Project <b> & Co line"));
    EXPECT_EQ(text.GetLine(1), wxT("second -"));

    // Two refusals that must come back as false: an extension with no format, and a folder that
    // does not exist.
    EXPECT_FALSE(frame->saveReport(wxString((files.path() / "r.unknown").string())));
    EXPECT_FALSE(frame->saveReport(wxString((files.path() / "no-folder" / "r.html").string())));

    // A write that fails half-way (the file-size limit) leaves the old report.
    const std::string before = ci::test::readFileBytes(html);
    // Adds 200 times 30 characters, about 6000, so the new report is far larger than the limit of
    // 512 bytes set below.
    for (int i = 0; i < 200; ++i)
        templ().WriteText(wxT(" more text for a longer report"));
    frame->parse();
    // Writing past the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that the saving code can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Lowers just the soft limit. The hard limit stays as it was, so the old value can be set
    // again without special rights.
    small.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked after the limit is back, because the limit applies to every
    // file the process writes, test output included.
    const bool saved = frame->saveReport(wxString(html.string()));
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ci::test::readFileBytes(html), before);
}

TEST_F(RichTextReportFrameTest, TemplateFilesAreOpenedAndSavedAndShippedTemplatesAreNeverOverwritten)
{
    // The default template comes without a file name, and this is what makes the first save ask
    // for one.
    EXPECT_TRUE(templ().GetFilename().empty());
    EXPECT_NE(containerText(templ().GetBuffer()).Find(wxT("Thermal report")), wxNOT_FOUND);

    // "Save template" after the default template asks for a file.
    const fs::path mine = files.path() / "mine.xml";
    dialogs.chooseFile(wxString(mine.string()));
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    frame->OnSave(save);
    // No answer left in the queue proves that the dialog was really shown.
    EXPECT_EQ(dialogs.pending(), 0u);
    ASSERT_TRUE(fs::exists(mine));
    EXPECT_EQ(templ().GetFilename(), wxString(mine.string()));

    // After that, "Save template" writes the file without asking.
    templ().WriteText(wxT("edited"));
    frame->OnSave(save);
    // Still one title, from the first save, so the second one opened no dialog.
    EXPECT_EQ(dialogs.titles().size(), 1u);
    EXPECT_NE(ci::test::readFileBytes(mine).find("edited"), std::string::npos);

    // A save that fails half-way (the file-size limit) keeps the file as it
    // was and says so.
    const std::string saved = ci::test::readFileBytes(mine);
    // 300 times 18 characters, 5400 in all, again well above the limit of 512 bytes.
    for (int i = 0; i < 300; ++i)
        templ().WriteText(wxT(" a longer template"));
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 512;
    // Queued for the error message: OnSave() shows it before it returns, so an answer given
    // afterwards would come too late.
    dialogs.answer(wxID_OK);
    setrlimit(RLIMIT_FSIZE, &small);
    frame->OnSave(save);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(ci::test::readFileBytes(mine), saved);
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back(), wxT("Unable to save template. Operation aborted."));

    // A built-in template opened as a file is saved elsewhere.
    const std::size_t answered = dialogs.titles().size();
    const wxString shipped = frame->getTemplatesFolder() + wxT("report1.xml");
    const std::string shippedBytes = ci::test::readFileBytes(fs::path(shipped.ToStdString()));
    // Loading through the control gives it the shipped file's path as its file name, so a plain
    // save would write there. The cancelled dialog then has to leave the file byte for byte as it
    // was.
    templ().DoLoadFile(shipped, wxRICHTEXT_TYPE_XML);
    dialogs.answer(wxID_CANCEL);
    frame->OnSave(save);
    EXPECT_EQ(dialogs.titles().size(), answered + 1) << "asked for a file";
    EXPECT_EQ(ci::test::readFileBytes(fs::path(shipped.ToStdString())), shippedBytes);

    // "All files" reads the XML source as text.
    dialogs.answer(
        [&](wxDialog& dialog)
        {
            // Inside this function files is the dialog and hides the fixture's scratch folder of
            // the same name; the path mine was made earlier and stays usable.
            auto& files = dynamic_cast<wxFileDialog&>(dialog);
            // Fills types with one entry per filter of a known format. "All files" follows them,
            // so its index equals their number: with three formats at 0 to 2 it is 3.
            wxArrayInt types;
            wxRichTextBuffer::GetExtWildcard(false, false, &types);
            const int allFiles = int(types.GetCount());
            // GTK's file chooser takes the path and the filter in while its
            // event loop runs.
            files.SetPath(wxString(mine.string()));
            files.SetFilterIndex(allFiles);
            // Waits until the chooser reports both values, at most 200 rounds of 10 ms, about two
            // seconds, so a chooser that never takes them can't hang the test.
            for (int i = 0; i < 200 && (files.GetPath() != wxString(mine.string()) ||
                                        files.GetFilterIndex() != allFiles);
                 ++i)
            {
                wxTheApp->Yield(true);
                wxMilliSleep(10);
            }
            EXPECT_EQ(files.GetFilterIndex(), allFiles);
            return wxID_OK;
        });
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    frame->OnOpen(open);
    // The root element's tag shows up as text only if the file was read as plain text; read as XML
    // it would have been consumed by the parser.
    EXPECT_NE(containerText(templ().GetBuffer()).Find(wxT("<richtext")), wxNOT_FOUND)
        << containerText(templ().GetBuffer()).Left(200);
}

TEST_F(RichTextReportFrameTest, AfterSaveTemplateAsTheProjectKeepsTheTemplateWithoutItsStyleSheet)
{
    // Returns the bytes the frame writes for the project's template section, fetched anew on each
    // call, so the state before and after the save can be compared.
    const auto section = [this]
    {
        wxMemoryOutputStream out;
        frame->saveTemplateWX(out);
        std::string bytes(out.GetLength(), '\0');
        out.CopyTo(bytes.data(), bytes.size());
        return bytes;
    };
    EXPECT_NE(section().find("<stylesheet"), std::string::npos);
    dialogs.chooseFile(wxString((files.path() / "as.xml").string()));
    wxCommandEvent saveAs(wxEVT_MENU, wxID_SAVEAS);
    frame->OnSaveAs(saveAs);
    // Saving under a new name leaves the control with the CSS flag alone, without the one that
    // includes the style sheet. The project section written afterwards follows, but the template's
    // text must still be in it.
    EXPECT_EQ(templ().GetHandlerFlags(), wxRICHTEXT_HANDLER_USE_CSS);
    EXPECT_EQ(section().find("<stylesheet"), std::string::npos);
    EXPECT_NE(section().find("Thermal report"), std::string::npos);
}

// Takes a good section first and derives the damaged ones from it, so the undamaged bytes also
// prove that saving and loading fit together.
TEST_F(RichTextReportFrameTest, TheProjectSectionGivesTheDefaultTemplateWhenEmptyOrDamaged)
{
    setTemplate(wxT("The project's own <name>"));
    wxMemoryOutputStream stored;
    frame->saveTemplateWX(stored);
    std::string bytes(stored.GetLength(), '\0');
    stored.CopyTo(bytes.data(), bytes.size());

    const auto load = [&](const std::string& section)
    {
        // Other text is put in first, so a load that does nothing is told apart from one that
        // restores the stored or the default template.
        setTemplate(wxT("something else"));
        // The stream reads the caller's memory without copying it; section outlives the load, so
        // this holds.
        wxMemoryInputStream in(section.data(), section.size());
        frame->loadTemplateWX(in);
        return containerText(templ().GetBuffer());
    };
    EXPECT_EQ(load(bytes), wxT("The project's own <name>"));
    std::string flipped = bytes;
    // Changes bytes 10, 47, 84 and so on. XOR with a value other than zero alters each byte it
    // touches: a < (0x3C) becomes f (0x66), which breaks the markup throughout the section.
    for (std::size_t i = 10; i < flipped.size(); i += 37)
        flipped[i] = char(flipped[i] ^ 0x5A);
    const std::pair<const char*, std::string> damaged[] = {
        {"empty", std::string()},
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"bit-flipped", flipped},
        {"not XML", std::string("\x01\x02garbage", 9)},
    };
    for (const auto& [what, section] : damaged)
    {
        const wxString text = load(section);
        EXPECT_NE(text.Find(wxT("Thermal report")), wxNOT_FOUND) << what << ": " << text;
        // The fallback must be the nameless default template, so that a later save asks for a
        // file.
        EXPECT_TRUE(templ().GetFilename().empty()) << what;
    }
    // Damage is handled without a dialog: opening a project is not held up by its template.
    EXPECT_TRUE(dialogs.titles().empty());
}

TEST_F(RichTextReportFrameTest, TheDefaultTemplateFollowsTheLanguageWithEnglishForUnsupportedOnes)
{
    struct Case
    {
        const char* language;
        const char* folder;
    };
    // it_IT has a folder of its own, while fr_FR and es_ES end up in en_US. The language is
    // changed in the settings between the checks, so the folder has to be worked out on each call.
    // The path ends in a slash because callers append the file name directly.
    for (const Case c : {Case{"it_IT", "it_IT"}, Case{"fr_FR", "en_US"}, Case{"es_ES", "en_US"}})
    {
        (*ci::pparam("localization", settings->m_parameters))["language"] = std::string(c.language);
        EXPECT_TRUE(frame->getTemplatesFolder().EndsWith(wxString("/") + c.folder + "/")) << c.language;
    }
    (*ci::pparam("localization", settings->m_parameters))["language"] = std::string("it_IT");
    // clear() loads the default template from the folder of the language set at that moment.
    frame->clear();
    EXPECT_NE(containerText(templ().GetBuffer()).Find(wxT("Relazione termica")), wxNOT_FOUND);
}

TEST(ReportLinkTargetTest, OnlyWebMailAndHelpPagesInsideTheResourceFolderAreOpened)
{
    struct Case
    {
        const char* url;
        bool opens;
        const char* target;
    };
    const wxString folder = wxT("/opt/veltrin");
    // Relative links are resolved against the folder and come out as file URLs with ".." removed:
    // Help/../Help/clip.flv becomes /opt/veltrin/Help/clip.flv, while ../../x.shtml climbs out of
    // /opt/veltrin and is refused. Links that name a file by URL or absolute path are refused even
    // when they point into the folder, and so is an unknown scheme.
    const Case cases[] = {
        {"https://example.org/a?b=1", true, "https://example.org/a?b=1"},
        {"http://example.org", true, "http://example.org"},
        {"mailto:office@example.org", true, "mailto:office@example.org"},
        {"Help/page.shtml", true, "file:///opt/veltrin/Help/page.shtml"},
        {"Help/../Help/clip.flv", true, "file:///opt/veltrin/Help/clip.flv"},
        {"../../x.shtml", false, ""},
        {"file:///usr/bin/xterm", false, ""},
        {"file:///opt/veltrin/page.shtml", false, ""},
        {"foo:bar", false, ""},
        {"/usr/share/applications/x.desktop", false, ""},
    };
    for (const Case& c : cases)
    {
        // Fresh strings for each case, so a reason or target left from an earlier link can't
        // satisfy the check. A refusal must give a reason.
        wxString target;
        wxString why;
        EXPECT_EQ(reportLinkTarget(c.url, folder, target, why), c.opens) << c.url;
        if (c.opens)
            EXPECT_EQ(target, wxString(c.target)) << c.url;
        else
            EXPECT_FALSE(why.empty()) << c.url;
    }
}

TEST_F(RichTextReportFrameTest, ClickedLinksReachTheBrowserOnlyWhenSafe)
{
    for (const char* url : {"https://example.org", "../../x.shtml", "foo:bar", "Help/page.shtml"})
    {
        // The handler takes the link from the event's string, so the text positions can stay 0 and
        // no link has to exist in the report.
        wxTextUrlEvent event(report().GetId(), wxMouseEvent(wxEVT_LEFT_DOWN), 0, 0);
        event.SetString(url);
        frame->OnURL(event);
    }
    // Two of the four links get through. The help page is checked by its start and end, since the
    // resource folder differs between builds.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], wxT("https://example.org"));
    EXPECT_TRUE(opened[1].StartsWith(wxT("file://")) && opened[1].EndsWith(wxT("/Help/page.shtml")))
        << opened[1];
}

TEST_F(RichTextReportFrameTest, CommandsFollowThePageAndCloseHidesTheWindow)
{
    frame->Show(true);
    wxMenuBar& menus = *frame->GetMenuBar();
    const int templateIds[] = {ID_REPORT_CLEAR, wxID_OPEN, wxID_SAVE, wxID_SAVEAS, wxID_UNDO};
    const int reportIds[] = {ID_REPORT_SAVE_REPORT_AS, ID_REPORT_PAGE_SETUP, ID_REPORT_PRINT,
                             ID_REPORT_PREVIEW};
    // Both pages are selected in turn, so each command is seen enabled on its own page and
    // disabled on the other; closing works on both.
    for (int page : {0, 1})
    {
        frame->getMainNotebook()->SetSelection(page);
        for (int id : templateIds)
            EXPECT_EQ(menus.IsEnabled(id), page == 0) << id << " on page " << page;
        for (int id : reportIds)
            EXPECT_EQ(menus.IsEnabled(id), page == 1) << id << " on page " << page;
        EXPECT_TRUE(menus.IsEnabled(wxID_EXIT));
    }

    // The main window is disabled by hand to stand for the state in which the report window blocks
    // it. Both ways of closing must lift this, or the application would stay unusable.
    parent->Enable(false);
    wxCommandEvent close(wxEVT_MENU, wxID_EXIT);
    frame->GetEventHandler()->ProcessEvent(close);
    EXPECT_FALSE(frame->IsShown());
    EXPECT_TRUE(parent->IsEnabled());

    frame->Show(true);
    ci::test::processPendingEvents();
    parent->Enable(false);
    // The close event has to end in hiding and not in destruction: the frame is used again right
    // after, and TearDown() destroys it.
    frame->Close();
    ci::test::processPendingEvents();
    EXPECT_FALSE(frame->IsShown()) << "the close box hides";
    EXPECT_TRUE(parent->IsEnabled());
}

TEST_F(RichTextReportFrameTest, FavouritesAreKeptAsUtf8PathsAndADeletedOneShowsItsMessage)
{
    // With the section gone, asking for the favourites has to create it together with an empty
    // list, instead of returning null.
    settings->m_parameters.erase("print");
    ASSERT_TRUE(frame->getFavouriteTemplates());
    EXPECT_TRUE(frame->getFavouriteTemplates()->empty());
    ASSERT_TRUE(ci::pparam("print", settings->m_parameters));

    (*ci::pparam("print", settings->m_parameters))["favourite_templates"] =
        std::vector<std::wstring>{L"/Reports/Pallidor Suite/en_US/areas.xml", L"Città/modello.xml"};
    // Rebuilds the list box and also converts the stored wide strings to UTF-8 in place, which the
    // cast to a vector of std::string below confirms. The box shows the file name without folder
    // and extension.
    frame->initFavouriteTemplatesList();
    ASSERT_EQ(frame->getFavouritesListBox()->GetCount(), 2u);
    EXPECT_EQ(frame->getFavouritesListBox()->GetString(1), wxString::FromUTF8("modello"));
    const auto* stored = boost::any_cast<std::vector<std::string>>(
        &(*ci::pparam("print", settings->m_parameters))["favourite_templates"]);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[1], "Citt\xC3\xA0/modello.xml");

    // Through the settings file the paths come back as they were given.
    addAnySerializationTypes();
    const fs::path settingsFile = files.path() / "settings.dat";
    ASSERT_EQ(settings->save(settingsFile.wstring()), 1);
    Settings reread;
    ASSERT_EQ(reread.load(settingsFile.wstring()), 1);
    const ci::ParameterMap* rereadPrint = ci::pparam("print", reread.m_parameters);
    ASSERT_TRUE(rereadPrint);
    // In the file the paths are wide strings again, so the freshly loaded map holds that type
    // until a frame converts it.
    const auto* wide = boost::any_cast<std::vector<std::wstring>>(&rereadPrint->at("favourite_templates"));
    ASSERT_TRUE(wide);
    EXPECT_EQ(*wide, (std::vector<std::wstring>{L"/Reports/Pallidor Suite/en_US/areas.xml", L"Citt\u00e0/modello.xml"}));

    // A stored path below the resource folder loads.
    frame->getFavouritesListBox()->SetSelection(0);
    wxCommandEvent none;
    frame->OnLoadFromFavouriteTemplates(none);
    EXPECT_NE(containerText(templ().GetBuffer()).Find(wxT("Areas")), wxNOT_FOUND);

    // Adding twice gives two entries; removing one removes only it.
    const fs::path mine = files.path() / "mine.xml";
    // Saving gives the control a file name, and that name is what gets added to the favourites.
    templ().SaveFile(wxString(mine.string()), wxRICHTEXT_TYPE_XML);
    frame->OnAddToFavouriteTemplates(none);
    frame->OnAddToFavouriteTemplates(none);
    // Two entries from the settings plus the same path twice: duplicates are kept and not merged.
    ASSERT_EQ(frame->getFavouriteTemplates()->size(), 4u);
    EXPECT_EQ((*frame->getFavouriteTemplates())[2], (*frame->getFavouriteTemplates())[3]);
    // Of the equal entries at 2 and 3 the first is removed. The other moves up to index 2, so
    // "mine" is still found there.
    frame->getFavouritesListBox()->SetSelection(2);
    frame->OnRemoveFromFavouriteTemplates(none);
    ASSERT_EQ(frame->getFavouriteTemplates()->size(), 3u);
    EXPECT_EQ(frame->getFavouritesListBox()->GetString(2), wxT("mine"));

    // A deleted favourite: the message, the template stays.
    fs::remove(mine);
    const wxString before = containerText(templ().GetBuffer());
    frame->getFavouritesListBox()->SetSelection(2);
    // The failed load shows a message box, which needs its answer in advance.
    dialogs.answer(wxID_OK);
    frame->OnLoadFromFavouriteTemplates(none);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], wxT("Unable to load template. Operation aborted."));
    EXPECT_EQ(containerText(templ().GetBuffer()), before);

    // Without a file name "Add to list" is disabled.
    frame->clear();
    // The handler is called directly with a made-up event, so the check does not depend on when
    // the toolkit next updates its controls.
    wxUpdateUIEvent update(ID_REPORT_ADD_TO_FAVOURITES);
    update.SetEventObject(frame->FindWindow(ID_REPORT_ADD_TO_FAVOURITES));
    frame->OnAddToFavouriteTemplatesUpdateUI(update);
    EXPECT_FALSE(update.GetEnabled());
}

TEST_F(RichTextReportFrameTest, MarginsTravelBetweenTheProjectAndThePrintingObject)
{
    // The test has stored no margins at this point, so the frame falls back to 10 mm on each side.
    frame->getPageSetupData();
    wxPageSetupDialogData& data = *frame->getPrinting()->GetPageSetupData();
    EXPECT_EQ(data.GetMarginTopLeft(), wxPoint(10, 10));
    EXPECT_EQ(data.GetMarginBottomRight(), wxPoint(10, 10));
    // In the points x is the left or right margin and y the top or bottom one: (20, 15) means 20
    // mm at the side and 15 mm above. Two different numbers reveal swapped axes.
    data.SetMarginTopLeft(wxPoint(20, 15));
    data.SetMarginBottomRight(wxPoint(20, 15));
    frame->setPageSetupData();
    const std::pair<const char*, int> expected[] = {{"page_margin_left", 20},
                                                    {"page_margin_top", 15},
                                                    {"page_margin_right", 20},
                                                    {"page_margin_bottom", 15}};
    for (const auto& [key, value] : expected)
    {
        // The pointer form of the cast gives null for a missing key or a type other than int, so a
        // wrong type fails the test instead of throwing.
        const int* stored = boost::any_cast<int>(&reportParams[key]);
        ASSERT_TRUE(stored) << key;
        EXPECT_EQ(*stored, value) << key;
    }
    // Overwrites the printing object's values, so the margins seen after Show() can only come from
    // the project's parameters.
    data.SetMarginTopLeft(wxPoint(1, 1));
    reportParams["page_margin_top"] = 15.0; // another number type reads as int
    frame->Show(true);
    EXPECT_EQ(data.GetMarginTopLeft(), wxPoint(20, 15));
    frame->Show(false);
}

} // namespace
} // namespace Veltrin::test
