// The saved forms of a report written from its rich-text document: the HTML
// page keeps the tables with their rows, cells, colours and borders, the
// pictures at the size the document gives them, the text as text and only
// web and mail links as links; the text form keeps a table's rows and cells
// and every character.

#include "ReportHtmlWriter.h"
#include "ReportTextWriter.h"
#include "SavedReportReading.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

#include <tinyxml2.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

// Each test fills a live rich-text control through its caret, then passes the control's buffer to
// one or both writers. The page comes back as a string that Page parses as XML, the text form as a
// vector of lines, so both can be compared piece by piece. Writes land where the caret and the
// focus object are: a helper that moves the focus into a cell has to put it back before the next
// write.
class ReportWritersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Image handlers are global to the process while SetUp runs for each test, so a second
        // handler is not added. wxImage owns the one it is given.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        frame = new wxFrame(nullptr, wxID_ANY, "report");
        // The frame is the parent and destroys the control with itself, so the control is not
        // deleted separately.
        control = new wxRichTextCtrl(frame, wxID_ANY);
    }

    void TearDown() override
    {
        // Destroy() only schedules a top-level window for deletion. Running the pending events
        // lets that happen before the next test builds its own frame.
        frame->Destroy();
        ci::test::processPendingEvents();
    }

    std::string html()
    {
        std::ostringstream out;
        // The title holds angle brackets on purpose: written unescaped, "<1>" would break the XML
        // parse in the tests that read the page.
        writeReportHtml(control->GetBuffer(), wxString::FromUTF8("Wall <1>"), out);
        return out.str();
    }

    std::vector<std::string> lines()
    {
        std::ostringstream out;
        writeReportText(control->GetBuffer(), out);
        std::vector<std::string> found;
        std::istringstream in(out.str());
        // getline drops the line ends and yields nothing after a final one: "a\n" gives one entry,
        // a lone "\n" gives one empty entry, and blank lines in between are kept.
        for (std::string line; std::getline(in, line);)
            found.push_back(line);
        return found;
    }

    // A table of `rows` x `columns` at the caret whose cells say what `text` gives.
    wxRichTextTable* writeTable(int rows, int columns, const std::function<wxString(int, int)>& text)
    {
        wxRichTextAttr cellAttr;
        wxTextAttrBorders& borders = cellAttr.GetTextBoxAttr().GetBorder();
        borders.SetColour(*wxBLACK);
        borders.SetWidth(2, wxTEXT_ATTR_UNITS_PIXELS);
        borders.SetStyle(wxTEXT_BOX_ATTR_BORDER_SOLID);
        wxRichTextTable* table = control->WriteTable(rows, columns, wxRichTextAttr(), cellAttr);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
            {
                wxRichTextCell* cell = table->GetCell(r, c);
                if (r == 0)
                {
                    // The attributes are copied, changed and set back whole, so the header cell
                    // keeps the borders it got from cellAttr.
                    wxRichTextAttr header = cell->GetAttributes();
                    header.SetBackgroundColour(wxColour(192, 192, 192));
                    cell->SetAttributes(header);
                }
                // WriteText goes to the focus object. Without this the cell texts would end up in
                // the main document.
                control->SetFocusObject(cell);
                control->WriteText(text(r, c));
            }
        // Null hands the focus back to the main buffer, and MoveEnd puts the caret behind the
        // table, so that what a test writes next follows it.
        control->SetFocusObject(nullptr);
        control->MoveEnd();
        return table;
    }

    wxFrame* frame = nullptr;
    wxRichTextCtrl* control = nullptr;
};

struct Page
{
    // The document owns its elements, so pointers from body and all() are valid only as long as
    // this Page lives.
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLElement* body = nullptr;

    explicit Page(const std::string& text)
    {
        // The page must be well-formed XML, not just HTML that a browser would accept. A
        // constructor cannot use the ASSERT macros, so a failed parse is reported here and leaves
        // body null for the test to check.
        if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS)
        {
            ADD_FAILURE() << document.ErrorStr() << "\n" << text;
            return;
        }
        body = document.RootElement()->FirstChildElement("body");
    }

    std::vector<const tinyxml2::XMLElement*> all(const char* name) const
    {
        std::vector<const tinyxml2::XMLElement*> found;
        if (body)
            elementsNamed(*body, name, found);
        return found;
    }
};

TEST_F(ReportWritersTest, TablesKeepTheirRowsCellsColoursAndBorders)
{
    control->WriteText(wxT("before"));
    control->Newline();
    // Each cell names its own row and column and carries the three characters that markup has to
    // escape, so swapped cells and missing escapes both show.
    writeTable(3, 2, [](int r, int c) { return wxString::Format(wxT("r%d c%d <&>"), r, c); });
    control->Newline();
    control->WriteText(wxString::FromUTF8("U = 0.3328 W/m\xc2\xb2K"));

    const std::string page = html();
    const Page read(page);
    ASSERT_TRUE(read.body) << page;
    const auto tables = read.all("table");
    ASSERT_EQ(tables.size(), 1u) << page;
    const auto rows = elementsNamed(*tables[0], "tr");
    ASSERT_EQ(rows.size(), 3u);
    for (int r = 0; r < 3; ++r)
    {
        const auto cells = elementsNamed(*rows[static_cast<std::size_t>(r)], "td");
        ASSERT_EQ(cells.size(), 2u) << "row " << r;
        for (int c = 0; c < 2; ++c)
        {
            const tinyxml2::XMLElement& cell = *cells[static_cast<std::size_t>(c)];
            EXPECT_EQ(textOf(cell), wxString::Format("r%d c%d <&>", r, c).ToStdString());
            // Attribute() returns null when the cell has no style, and a std::string must not be
            // built from null.
            const std::string style = cell.Attribute("style") ? cell.Attribute("style") : "";
            EXPECT_NE(style.find("border-left: 2px solid #000000"), std::string::npos) << style;
            EXPECT_NE(style.find("border-bottom: 2px solid #000000"), std::string::npos) << style;
            // Comparing the two conditions checks both directions: row 0 must have the grey (192
            // is C0 in hex), rows 1 and 2 must not.
            EXPECT_EQ(style.find("background-color: #C0C0C0") != std::string::npos, r == 0) << style;
        }
    }
    // The text around the table stays in its order, the unit with its "²".
    const std::string text = textOf(*read.body);
    // A missing "before" gives npos, the largest value, and fails this comparison as well.
    EXPECT_LT(text.find("before"), text.find("r0 c0"));
    EXPECT_NE(text.find("U = 0.3328 W/m\xc2\xb2K"), std::string::npos) << text;
    EXPECT_GT(text.find("U = 0.3328"), text.find("r2 c1"));

    const std::vector<std::string> written = lines();
    // A table row is one line with a tab between its cells, and the table adds no blank line
    // around itself: 1 + 3 + 1 lines.
    const std::vector<std::string> expected{"before", "r0 c0 <&>\tr0 c1 <&>", "r1 c0 <&>\tr1 c1 <&>",
                                            "r2 c0 <&>\tr2 c1 <&>", "U = 0.3328 W/m\xc2\xb2K"};
    EXPECT_EQ(written, expected);
}

TEST_F(ReportWritersTest, PicturesKeepTheSizeTheDocumentGivesThem)
{
    struct Case
    {
        const char* name;
        wxTextAttrDimension width;
        wxTextAttrDimension height;
        int expectedWidth;
        int expectedHeight;
    };
    // An empty dimension is invalid and is left out of the attributes. One given side scales the
    // other by 40:30, so width 80 gives 30 * 80 / 40 = 60 and height 15 gives 40 * 15 / 30 = 20.
    // With both sides given, the proportions yield.
    const Case cases[] = {
        {"its own size", {}, {}, 40, 30},
        {"a width in pixels keeps the proportions", {80, wxTEXT_ATTR_UNITS_PIXELS}, {}, 80, 60},
        {"a height in pixels keeps the proportions", {}, {15, wxTEXT_ATTR_UNITS_PIXELS}, 20, 15},
        {"both sides", {100, wxTEXT_ATTR_UNITS_PIXELS}, {20, wxTEXT_ATTR_UNITS_PIXELS}, 100, 20},
        // 25.4 mm are 96 CSS pixels.
        {"a width in tenths of a millimetre", {254, wxTEXT_ATTR_UNITS_TENTHS_MM}, {}, 96, 72},
    };
    wxImage picture(40, 30);
    picture.SetRGB(wxRect(0, 0, 40, 30), 200, 30, 10);
    for (const Case& c : cases)
    {
        wxRichTextAttr attr;
        if (c.width.IsValid())
            attr.GetTextBoxAttr().GetWidth() = c.width;
        if (c.height.IsValid())
            attr.GetTextBoxAttr().GetHeight() = c.height;
        // No Newline comes between the pictures, so the five share one paragraph. The text check
        // at the end depends on that.
        ASSERT_TRUE(control->WriteImage(picture, wxBITMAP_TYPE_PNG, attr)) << c.name;
    }

    const std::string page = html();
    const Page read(page);
    const auto images = read.all("img");
    // Stops here on a wrong count, because the loop uses the same index for images and cases.
    ASSERT_EQ(images.size(), std::size(cases)) << page;
    for (std::size_t i = 0; i < images.size(); ++i)
    {
        const tinyxml2::XMLElement& image = *images[i];
        // IntAttribute gives 0 for a missing attribute, which matches no expected size.
        EXPECT_EQ(image.IntAttribute("width"), cases[i].expectedWidth) << cases[i].name;
        EXPECT_EQ(image.IntAttribute("height"), cases[i].expectedHeight) << cases[i].name;
        // The picture itself travels inside the page, at its own pixels.
        EXPECT_EQ(inlinePicture(image).GetSize(), wxSize(40, 30)) << cases[i].name;
    }
    EXPECT_EQ(lines(), std::vector<std::string>{""}) << "pictures leave no text";
}

TEST_F(ReportWritersTest, TextStaysTextAndOnlyWebAndMailLinksAreLinks)
{
    // The run of four blanks would collapse in plain HTML, and the tags and quotes must come out
    // as characters.
    control->WriteText(wxT("Name:    <b>Wall</b> & \"Co\""));
    // A line break stays inside its paragraph while Newline starts another. The same content
    // therefore makes five paragraphs in the page but six lines in the text form.
    control->LineBreak();
    control->WriteText(wxT("second line"));
    control->Newline();
    control->BeginBold();
    control->WriteText(wxT("bold"));
    control->EndBold();
    control->Newline();
    for (const wxString& url :
         {wxString(wxT("https://example.org/a?b=1&c=2")), wxString(wxT("javascript:alert(1)")),
          wxString(wxT("mailto:office@example.org"))})
    {
        control->BeginURL(url);
        control->WriteText(url);
        control->EndURL();
        control->WriteText(wxT(" "));
    }
    control->Newline();
    control->Newline();
    control->WriteText(wxT("after an empty line"));

    const std::string page = html();
    const Page read(page);
    ASSERT_TRUE(read.body) << page;
    const tinyxml2::XMLElement* title =
        read.document.RootElement()->FirstChildElement("head")->FirstChildElement("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(textOf(*title), "Wall <1>");
    std::vector<const tinyxml2::XMLElement*> paragraphs;
    // Direct children of the body are taken whatever their tag, so a stray element between the
    // paragraphs would also upset the count.
    for (const tinyxml2::XMLElement* p = read.body->FirstChildElement(); p; p = p->NextSiblingElement())
        paragraphs.push_back(p);
    ASSERT_EQ(paragraphs.size(), 5u) << page;
    // The blanks stay as the Report page shows them; the line break too.
    EXPECT_EQ(textOf(*paragraphs[0]), "Name:    <b>Wall</b> & \"Co\"second line");
    EXPECT_NE(paragraphs[0]->FirstChildElement("br"), nullptr);
    // Bold is expected as a styled span, so a "b" element could only come from the typed text.
    EXPECT_EQ(read.all("b").size(), 0u) << "the text's tags are not markup";
    const tinyxml2::XMLElement* bold = paragraphs[1]->FirstChildElement("span");
    ASSERT_NE(bold, nullptr) << page;
    EXPECT_NE(std::string(bold->Attribute("style")).find("font-weight: bold"), std::string::npos);
    std::vector<std::string> links;
    for (const tinyxml2::XMLElement* a : read.all("a"))
        links.push_back(a->Attribute("href"));
    // The parser has already turned &amp; back into &, so the address compares in its plain form.
    EXPECT_EQ(links,
              (std::vector<std::string>{"https://example.org/a?b=1&c=2", "mailto:office@example.org"}));
    EXPECT_NE(textOf(*paragraphs[2]).find("javascript:alert(1)"), std::string::npos) << "kept as text";
    EXPECT_NE(paragraphs[3]->FirstChildElement("br"), nullptr) << "the empty paragraph keeps its line";

    const std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 6u);
    EXPECT_EQ(written[0], "Name:    <b>Wall</b> & \"Co\"");
    EXPECT_EQ(written[1], "second line");
    EXPECT_EQ(written[2], "bold");
    EXPECT_EQ(written[4], "");
    EXPECT_EQ(written[5], "after an empty line");
}

TEST_F(ReportWritersTest, TextBoxesAndListsKeepTheirTextInBothForms)
{
    wxRichTextBox* box = control->WriteTextBox(wxRichTextAttr());
    control->SetFocusObject(box);
    control->WriteText(wxT("in the box"));
    control->SetFocusObject(nullptr);
    control->MoveEnd();
    control->Newline();
    // Taken behind the box, so that the list style covers "first" and "second" only.
    const long start = control->GetInsertionPoint();
    control->WriteText(wxT("first"));
    control->Newline();
    control->WriteText(wxT("second"));
    wxRichTextListStyleDefinition numbers(wxT("Numbers"));
    // Level 0 with Arabic numbers and a period gives "1." and "2."; the renumbering below starts
    // at 1.
    numbers.SetAttributes(0, 60, 60, wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
    ASSERT_TRUE(control->SetListStyle(wxRichTextRange(start, control->GetLastPosition()), &numbers,
                                      wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RENUMBER, 1));

    const Page read(html());
    ASSERT_TRUE(read.body);
    const std::string text = textOf(*read.body);
    EXPECT_NE(text.find("in the box"), std::string::npos) << text;
    // In the page's text the number meets the word without a blank, whereas the text form below
    // puts one between them.
    EXPECT_NE(text.find("1.first"), std::string::npos) << text;
    EXPECT_NE(text.find("2.second"), std::string::npos) << text;

    const std::vector<std::string> written = lines();
    // Searching for the lines leaves open how many others surround them.
    EXPECT_NE(std::find(written.begin(), written.end(), "in the box"), written.end());
    EXPECT_NE(std::find(written.begin(), written.end(), "1. first"), written.end());
    EXPECT_NE(std::find(written.begin(), written.end(), "2. second"), written.end());
}

} // namespace
} // namespace Veltrin::test
