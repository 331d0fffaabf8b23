// The formatting and insert commands of the report template, read back from
// the template's document: character styles and their check marks,
// alignment, indent and spacing steps with their guards, the formatting
// dialogs, lists, links, symbols, images, text boxes, page breaks, tags and
// "Clear template".

#include "ReportEditingFixture.h"

#include "FrameIds.h"
#include "RichTextReportTags.h"

#include <wx/bookctrl.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/richtext/richtextformatdlg.h>
#include <wx/richtext/richtextstyledlg.h>
#include <wx/richtext/richtextsymboldlg.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include <fstream>

namespace Veltrin::test
{
namespace
{

using Handler = void (RichTextReportFrame::*)(wxCommandEvent&);
using Update = void (RichTextReportFrame::*)(wxUpdateUIEvent&);

// The tests call the frame's menu and update handlers directly, with events made here, and read
// the outcome from the template's document or from the update event. Commands that open a dialog
// block until it closes, so the reaction has to be registered in dialogs before the command runs.
// Positions count characters from 0, and a paragraph's end takes one position too, which is why
// the tests can name places in the text by fixed numbers.
class ReportFormatInsertTest : public ReportEditingTest
{
protected:
    void run(Handler handler)
    {
        wxCommandEvent event(wxEVT_MENU, wxID_ANY);
        (frame->*handler)(event);
    }

    // The handler leaves its answer in the event, which is returned so that a test can ask for the
    // check mark, the enabled state, or whether the handler set that state at all.
    wxUpdateUIEvent update(Update handler)
    {
        wxUpdateUIEvent event(wxID_ANY);
        (frame->*handler)(event);
        return event;
    }

    // GetStyle combines paragraph and character attributes, so one helper serves for fonts as well
    // as for indents, alignment and lists.
    wxRichTextAttr styleAt(long position)
    {
        wxRichTextAttr attr;
        templ().GetStyle(position, attr);
        return attr;
    }

    // Three paragraphs "one", "two", "three"; the caret in the second.
    void threeParagraphs()
    {
        templ().WriteText(wxT("one"));
        templ().Newline();
        templ().WriteText(wxT("two"));
        templ().Newline();
        templ().WriteText(wxT("three"));
        // "one" takes 0 to 2 and its end 3, "two" 4 to 6 and its end 7, "three" starts at 8.
        // Positions 1, 5 and 10 therefore sample the first, second and third paragraph.
        templ().SetInsertionPoint(5);
    }
};

TEST_F(ReportFormatInsertTest, CharacterStylesToggleAndTheirCheckMarksFollow)
{
    struct Case
    {
        const char* what;
        Handler toggle;
        Update check;
        bool (*isSet)(const wxRichTextAttr&);
    };
    const Case cases[] = {
        {"bold", &RichTextReportFrame::OnBold, &RichTextReportFrame::OnUpdateBold,
         [](const wxRichTextAttr& a) { return a.GetFontWeight() == wxFONTWEIGHT_BOLD; }},
        {"italic", &RichTextReportFrame::OnItalic, &RichTextReportFrame::OnUpdateItalic,
         [](const wxRichTextAttr& a) { return a.GetFontStyle() == wxFONTSTYLE_ITALIC; }},
        {"underline", &RichTextReportFrame::OnUnderline, &RichTextReportFrame::OnUpdateUnderline,
         [](const wxRichTextAttr& a) { return a.GetFontUnderlined(); }},
    };
    for (const Case& c : cases)
    {
        templ().Clear();
        templ().WriteText(wxT("plain text"));
        // The end is exclusive: 0 to 5 selects "plain". Position 1 lies inside it and position 7,
        // in "text", outside.
        templ().SetSelection(0, 5);
        EXPECT_FALSE(update(c.check).GetChecked()) << c.what;
        run(c.toggle);
        EXPECT_TRUE(c.isSet(styleAt(1))) << c.what;
        EXPECT_FALSE(c.isSet(styleAt(7))) << c.what << ": only the selection";
        EXPECT_TRUE(update(c.check).GetChecked()) << c.what;
        // Relies on the selection still being there after the first toggle.
        run(c.toggle);
        EXPECT_FALSE(c.isSet(styleAt(1))) << c.what << " toggled back";
        // Without a selection the mark follows the style of the next typing.
        templ().SelectNone();
        templ().SetInsertionPointEnd();
        run(c.toggle);
        EXPECT_TRUE(update(c.check).GetChecked()) << c.what << ": next typing";
        // The handler must not touch the enabled state, so the command stays usable without a
        // selection.
        EXPECT_FALSE(update(c.check).GetSetEnabled()) << c.what;
    }
}

TEST_F(ReportFormatInsertTest, AlignmentsApplyToTheParagraphAndCheckTheirItem)
{
    // Left comes last so that it has to undo the right alignment; on a fresh paragraph it could
    // pass without changing anything.
    const struct
    {
        Handler apply;
        Update check;
        wxTextAttrAlignment alignment;
    } cases[] = {
        {&RichTextReportFrame::OnAlignCentre, &RichTextReportFrame::OnUpdateAlignCentre, wxTEXT_ALIGNMENT_CENTRE},
        {&RichTextReportFrame::OnAlignRight, &RichTextReportFrame::OnUpdateAlignRight, wxTEXT_ALIGNMENT_RIGHT},
        {&RichTextReportFrame::OnAlignLeft, &RichTextReportFrame::OnUpdateAlignLeft, wxTEXT_ALIGNMENT_LEFT},
    };
    threeParagraphs();
    for (const auto& c : cases)
    {
        // Selects just "two". The style is then read at 5, inside it.
        templ().SetSelection(4, 7);
        run(c.apply);
        EXPECT_EQ(styleAt(5).GetAlignment(), c.alignment);
        EXPECT_TRUE(update(c.check).GetChecked()) << c.alignment;
    }
}

TEST_F(ReportFormatInsertTest, IndentAndSpacingStepsKeepTheirGuards)
{
    threeParagraphs();
    // Both lambdas read the document anew at each call, so they show the state after the latest
    // command.
    const auto indent = [&] { return styleAt(5).GetLeftIndent(); };
    const auto after = [&] { return styleAt(5).GetParagraphSpacingAfter(); };

    // There is no selection yet, so the step works on the caret's paragraph: 0 to 100, back to 0,
    // and then no lower.
    run(&RichTextReportFrame::OnIndentMore);
    EXPECT_EQ(indent(), 100);
    EXPECT_EQ(styleAt(1).GetLeftIndent(), 0) << "only the caret's paragraph";
    run(&RichTextReportFrame::OnIndentLess);
    EXPECT_EQ(indent(), 0);
    run(&RichTextReportFrame::OnIndentLess);
    EXPECT_EQ(indent(), 0) << "never below 0";
    wxRichTextAttr thirty;
    thirty.SetLeftIndent(30, 0);
    // Indent belongs to the paragraph, so naming one position inside "two" is enough.
    templ().SetStyle(wxRichTextRange(5, 5), thirty);
    run(&RichTextReportFrame::OnIndentLess);
    EXPECT_EQ(indent(), 0) << "30 goes to 0, not -70";

    // A selection over the three paragraphs takes the caret's indent plus 100.
    templ().SetStyle(wxRichTextRange(0, 0), thirty);
    templ().SetSelection(0, templ().GetLastPosition());
    // Setting the insertion point drops the selection, which is why the selection is made again
    // afterwards.
    templ().SetInsertionPoint(5);
    templ().SetSelection(0, templ().GetLastPosition());
    run(&RichTextReportFrame::OnIndentMore);
    templ().SelectNone();
    // Read after the command, so this is the resulting indent. The test asks that the three
    // paragraphs agree on it and does not fix the number.
    const long caretIndent = indent();
    EXPECT_EQ(styleAt(1).GetLeftIndent(), caretIndent);
    EXPECT_EQ(styleAt(10).GetLeftIndent(), caretIndent);

    templ().SetInsertionPoint(5);
    const int base = after(); // the template's paragraphs have spacing of their own
    run(&RichTextReportFrame::OnParagraphSpacingMore);
    EXPECT_EQ(after(), base + 20);
    run(&RichTextReportFrame::OnParagraphSpacingLess);
    EXPECT_EQ(after(), base);
    wxRichTextAttr spacing;
    spacing.SetParagraphSpacingAfter(30);
    templ().SetStyle(wxRichTextRange(5, 5), spacing);
    // 30 - 20 = 10, and from 10 the next step does nothing. This guard skips the step, unlike the
    // indent's, which cuts the result off at 0.
    run(&RichTextReportFrame::OnParagraphSpacingLess);
    EXPECT_EQ(after(), 10);
    run(&RichTextReportFrame::OnParagraphSpacingLess);
    EXPECT_EQ(after(), 10) << "lowered only from 20 or more";

    // Single spacing comes last, so its 0 has to replace the 20 set just before.
    const struct
    {
        Handler step;
        int spacing;
    } lines[] = {{&RichTextReportFrame::OnLineSpacingHalf, 5},
                 {&RichTextReportFrame::OnLineSpacingDouble, 20},
                 {&RichTextReportFrame::OnLineSpacingSingle, 0}};
    for (const auto& l : lines)
    {
        run(l.step);
        EXPECT_EQ(styleAt(5).GetLineSpacing(), l.spacing);
    }
}

TEST_F(ReportFormatInsertTest, TheFormattingDialogsOpenOnTheirPagesAndApplyToTheSelection)
{
    // The page count tells the three dialogs apart, as they share the title "Formatting". It also
    // picks the expected indent below.
    const struct
    {
        Handler open;
        size_t pages;
    } cases[] = {{&RichTextReportFrame::OnFont, 1},
                 {&RichTextReportFrame::OnParagraph, 3},
                 {&RichTextReportFrame::OnFormat, 4}};
    EXPECT_FALSE(update(&RichTextReportFrame::OnUpdateFormat).GetEnabled()) << "no selection";
    for (const auto& c : cases)
    {
        // Starts over with fresh text, so the bold and the indent of the previous round cannot
        // satisfy this one.
        templ().Clear();
        threeParagraphs();
        templ().SetSelection(4, 7);
        EXPECT_TRUE(update(&RichTextReportFrame::OnUpdateFormat).GetEnabled());
        dialogs.answer(
            [&](wxDialog& dialog)
            {
                // A dialog of another type is cancelled rather than left open, since the command
                // would otherwise wait for it; the checks after the command then fail.
                auto* formatting = dynamic_cast<wxRichTextFormattingDialog*>(&dialog);
                if (!formatting)
                    return int(wxID_CANCEL);
                EXPECT_EQ(formatting->GetBookCtrl()->GetPageCount(), c.pages);
                // This is a reference to the dialog's own attributes. Changing them stands in for
                // a user filling in the pages, and OK applies them.
                wxRichTextAttr& attr = formatting->GetAttributes();
                attr.SetFontWeight(wxFONTWEIGHT_BOLD);
                attr.SetLeftIndent(300, 0);
                return int(wxID_OK);
            });
        run(c.open);
        EXPECT_EQ(dialogs.titles().back(), wxT("Formatting"));
        EXPECT_EQ(styleAt(5).GetFontWeight(), wxFONTWEIGHT_BOLD) << c.pages;
        EXPECT_NE(styleAt(1).GetFontWeight(), wxFONTWEIGHT_BOLD) << "outside the selection";
        // "Font..." applies characters only: the paragraph keeps its indent.
        EXPECT_EQ(styleAt(5).GetLeftIndent(), c.pages == 1 ? 0 : 300) << c.pages;
    }
    // Cancel changes nothing.
    templ().SetSelection(0, 2);
    // Position 1 was outside the selection in the rounds above and is inside it now, so bold there
    // could only come from the cancelled dialog.
    dialogs.answer(wxID_CANCEL);
    run(&RichTextReportFrame::OnFont);
    EXPECT_NE(styleAt(1).GetFontWeight(), wxFONTWEIGHT_BOLD);
}

TEST_F(ReportFormatInsertTest, ListCommandsActOnlyOnASelection)
{
    threeParagraphs();
    const auto listStyle = [&](long position) { return styleAt(position).GetListStyleName(); };
    run(&RichTextReportFrame::OnNumberList);
    EXPECT_TRUE(listStyle(5).empty()) << "no selection, nothing";

    // Runs over the three paragraphs, so the numbering must carry on from one to the next and
    // reach 3 in the last.
    templ().SetSelection(0, templ().GetLastPosition());
    run(&RichTextReportFrame::OnNumberList);
    EXPECT_EQ(listStyle(1), wxT("Numbered List 1"));
    EXPECT_EQ(listStyle(10), wxT("Numbered List 1"));
    EXPECT_EQ(styleAt(10).GetBulletNumber(), 3);
    // Works on the selection made for the numbered list, and the bullet style must replace the
    // numbered one.
    run(&RichTextReportFrame::OnItemizeList);
    EXPECT_EQ(listStyle(5), wxT("Bullet List 1"));

    // The depth of a list item shows in its left indent, so the indent before the change is the
    // measure: demoting must raise it and promoting must bring back exactly this value.
    const long levelIndent = styleAt(5).GetLeftIndent();
    templ().SetSelection(4, 7);
    run(&RichTextReportFrame::OnDemoteList);
    EXPECT_GT(styleAt(5).GetLeftIndent(), levelIndent) << "one level down";
    run(&RichTextReportFrame::OnPromoteList);
    EXPECT_EQ(styleAt(5).GetLeftIndent(), levelIndent);

    templ().SetSelection(0, templ().GetLastPosition());
    run(&RichTextReportFrame::OnClearList);
    EXPECT_TRUE(listStyle(5).empty());
}

TEST_F(ReportFormatInsertTest, TheStyleOrganiserOpensOnTheTemplatesStyleSheet)
{
    // Both commands open the same kind of dialog on the same style sheet. Only the second hands it
    // the template's control, which the attached flag records.
    const struct
    {
        Handler open;
        const char* title;
        bool attached;
    } cases[] = {{&RichTextReportFrame::OnManageStyles, "Style Manager", false},
                 {&RichTextReportFrame::OnBulletsAndNumbering, "Bullets and Numbering", true}};
    for (const auto& c : cases)
    {
        dialogs.answer(
            [&](wxDialog& dialog)
            {
                auto* organiser = dynamic_cast<wxRichTextStyleOrganiserDialog*>(&dialog);
                if (!organiser)
                    return int(wxID_CANCEL);
                // The dialog can only be inspected while it is open, so the checks sit in the
                // callback. It is then cancelled, as nothing is to be applied.
                EXPECT_EQ(organiser->GetStyleSheet(), templ().GetStyleSheet());
                EXPECT_EQ(organiser->GetRichTextCtrl(), c.attached ? &templ() : nullptr) << c.title;
                return int(wxID_CANCEL);
            });
        run(c.open);
        EXPECT_EQ(dialogs.titles().back(), wxString(c.title));
    }
}

TEST_F(ReportFormatInsertTest, AUrlIsWrittenOnceBlueAndUnderlinedAndTheNextTextIsPlain)
{
    templ().WriteText(wxT("See "));
    dialogs.answer(
        [](wxDialog& dialog)
        {
            auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog);
            if (!entry)
                return int(wxID_CANCEL);
            entry->SetValue(wxT("https://example.org/u"));
            return int(wxID_OK);
        });
    run(&RichTextReportFrame::OnInsertURL);
    EXPECT_EQ(dialogs.titles().back(), wxT("Insert URL"));
    // Typed straight after the command as a probe: if the link's style were still open, this text
    // would be blue and underlined and carry the address.
    templ().WriteText(wxT(" after"));
    EXPECT_EQ(templateText(), wxT("See https://example.org/u after"));
    // "See " takes 0 to 3, so the link starts at 4 and position 6 is inside it.
    const wxRichTextAttr link = styleAt(6);
    EXPECT_EQ(link.GetTextColour(), wxColour(0, 0, 255));
    EXPECT_TRUE(link.GetFontUnderlined());
    EXPECT_EQ(link.GetURL(), wxT("https://example.org/u"));
    // Two before the last position falls within " after".
    const wxRichTextAttr plain = styleAt(templ().GetLastPosition() - 2);
    EXPECT_NE(plain.GetTextColour(), wxColour(0, 0, 255));
    EXPECT_FALSE(plain.GetFontUnderlined());
    EXPECT_TRUE(plain.GetURL().empty());

    // An empty answer writes nothing.
    const wxString before = templateText();
    dialogs.answer(wxID_CANCEL);
    run(&RichTextReportFrame::OnInsertURL);
    EXPECT_EQ(templateText(), before);
}

TEST_F(ReportFormatInsertTest, ASymbolOfAnotherFaceChangesOnlyThatCharacter)
{
    wxRichTextAttr base;
    base.SetFontFaceName(wxT("DejaVu Sans"));
    base.SetFontSize(14);
    base.SetFontWeight(wxFONTWEIGHT_BOLD);
    // The face, size and weight are set on the characters themselves, so the inserted symbol has
    // something to take over from its neighbours.
    templ().BeginStyle(base);
    templ().WriteText(wxT("ab"));
    templ().EndStyle();
    // Between "a" and "b". The symbol lands at position 1 and pushes "b" to 2, where its face is
    // checked again.
    templ().SetInsertionPoint(1);
    dialogs.answer(
        [](wxDialog& dialog)
        {
            auto* picker = dynamic_cast<wxSymbolPickerDialog*>(&dialog);
            if (!picker)
                return int(wxID_CANCEL);
            // The picker must start from the face in use at the caret.
            EXPECT_EQ(picker->GetNormalTextFontName(), wxT("DejaVu Sans"));
            picker->SetSymbol(wxT("\u00a7"));
            picker->SetFontName(wxT("DejaVu Serif"));
            return int(wxID_OK);
        });
    run(&RichTextReportFrame::OnInsertSymbol);
    EXPECT_EQ(templateText(), wxT("a\u00a7b"));
    const wxRichTextAttr symbol = styleAt(1);
    EXPECT_EQ(symbol.GetFontFaceName(), wxT("DejaVu Serif"));
    // The picker supplied only a character and a face; size and weight have to come from the
    // surrounding text.
    EXPECT_EQ(symbol.GetFontSize(), 14);
    EXPECT_EQ(symbol.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(styleAt(0).GetFontFaceName(), wxT("DejaVu Sans"));
    EXPECT_EQ(styleAt(2).GetFontFaceName(), wxT("DejaVu Sans"));
}

TEST_F(ReportFormatInsertTest, AJpegImageIsStoredAsPngAndAnUnreadableFileInsertsNothing)
{
    // The handler is needed both to save the sample and to read it back, and is added only if the
    // process has none yet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    const std::filesystem::path jpeg = files.path() / "picture.jpg";
    wxImage picture(8, 6);
    picture.SetRGB(wxRect(0, 0, 8, 6), 200, 30, 30);
    ASSERT_TRUE(picture.SaveFile(wxString(jpeg.string()), wxBITMAP_TYPE_JPEG));
    dialogs.chooseFile(wxString(jpeg.string()));
    run(&RichTextReportFrame::OnInsertImage);
    auto* image = firstObject<wxRichTextImage>();
    ASSERT_NE(image, nullptr);
    // The block keeps the encoded picture, so its type shows the conversion whatever the file on
    // disk was.
    EXPECT_EQ(image->GetImageBlock().GetImageType(), wxBITMAP_TYPE_PNG);
    wxImage stored;
    ASSERT_TRUE(image->GetImageBlock().Load(stored));
    // JPEG loses detail, so the size is compared and not the colours.
    EXPECT_EQ(stored.GetSize(), wxSize(8, 6));

    const std::filesystem::path broken = files.path() / "broken.jpg";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command opens it.
    std::ofstream(broken) << "not a picture";
    const wxString before = templateText();
    // A picture takes up a position in the document even if it adds no text, so the text alone
    // would not reveal one.
    const long last = templ().GetLastPosition();
    dialogs.chooseFile(wxString(broken.string()));
    run(&RichTextReportFrame::OnInsertImage);
    EXPECT_EQ(templ().GetLastPosition(), last);
    EXPECT_EQ(templateText(), before);
}

TEST_F(ReportFormatInsertTest, TheTextBoxAndThePageBreakHaveTheirShapes)
{
    templ().WriteText(wxT("Start"));
    run(&RichTextReportFrame::OnInsertTextBox);
    auto* box = firstObject<wxRichTextBox>();
    ASSERT_NE(box, nullptr);
    // A box numbers its content on its own, so the range has to be the box's own and not its place
    // in the template.
    EXPECT_EQ(box->GetTextForRange(box->GetOwnRange()), wxT("Enter text here"));
    const wxTextBoxAttr& shape = box->GetAttributes().GetTextBoxAttr();
    EXPECT_EQ(shape.GetMargins().GetLeft().GetValue(), 20);
    EXPECT_EQ(shape.GetMargins().GetBottom().GetUnits(), wxTEXT_ATTR_UNITS_PIXELS);
    EXPECT_EQ(shape.GetBorder().GetRight().GetColour(), *wxBLACK);
    EXPECT_EQ(shape.GetBorder().GetRight().GetWidth().GetValue(), 1);
    EXPECT_EQ(shape.GetBorder().GetRight().GetStyle(), wxTEXT_BOX_ATTR_BORDER_SOLID);
    // The command must leave the box again, with the caret at the end; otherwise the next typing
    // would go into the box.
    EXPECT_EQ(templ().GetFocusObject(), &templ().GetBuffer());
    EXPECT_EQ(templ().GetInsertionPoint(), templ().GetLastPosition());

    templ().Clear();
    templ().WriteText(wxT("Page one"));
    run(&RichTextReportFrame::OnInsertPageBreak);
    templ().WriteText(wxT("Page two"));
    // "Page one", then a paragraph holding an empty box and the page break,
    // then "Page two".
    wxRichTextObjectList& paragraphs = templ().GetBuffer().GetChildren();
    // Checked first, because the items 1 and 2 are used below without a test of their own.
    ASSERT_EQ(paragraphs.GetCount(), 3u);
    auto* breakParagraph = dynamic_cast<wxRichTextParagraph*>(paragraphs.Item(1)->GetData());
    ASSERT_NE(breakParagraph, nullptr);
    EXPECT_TRUE(breakParagraph->GetAttributes().HasPageBreak());
    auto* empty = dynamic_cast<wxRichTextBox*>(breakParagraph->GetChildren().GetFirst()->GetData());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->GetTextForRange(empty->GetOwnRange()).empty());
    // The break must stay on its own paragraph and not pass to the one that follows it.
    EXPECT_FALSE(dynamic_cast<wxRichTextParagraph*>(paragraphs.Item(2)->GetData())->GetAttributes().HasPageBreak());
}

TEST_F(ReportFormatInsertTest, TheTagCommandWritesTheBrowsersTextAtTheCaretInTheCurrentStyle)
{
    wxRichTextAttr blue;
    blue.SetTextColour(*wxBLUE);
    templ().WriteText(wxT("U = "));
    // Left open until the tag is written, so that blue is the current style at the caret when the
    // command runs.
    templ().BeginStyle(blue);
    const auto chooseU = [&](ci::test::ModalDialogAnswers::Answer options)
    {
        // Two dialogs take part, so both reactions are registered before the command: this one
        // picks the tag in the browser, while options answers the parameter dialog.
        dialogs.whileShown(
            [](wxDialog& dialog)
            {
                auto* browser = dynamic_cast<RichTextReportTagsDlg*>(&dialog);
                ASSERT_NE(browser, nullptr);
                wxTreeCtrl& tree = *browser->getTree();
                // The cookie carries the state of the walk, so GetFirstChild and GetNextChild must
                // share it. Only the direct children of the root are looked at.
                wxTreeItemIdValue cookie;
                for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
                     item = tree.GetNextChild(tree.GetRootItem(), cookie))
                    if (tree.GetItemText(item).EndsWith(wxT("(u_value)")))
                        tree.SelectItem(item);
                // EndModal is valid only for a dialog that is shown modally.
                if (dialog.IsModal())
                    dialog.EndModal(wxID_CANCEL);
            });
        dialogs.answer(std::move(options));
        wxCommandEvent event(wxEVT_MENU, ID_REPORT_INSERT_TAG);
        frame->OnInsertTag(event);
        // A skipped event goes on to further handlers. run() keeps its event to itself, so this
        // test makes its own.
        EXPECT_TRUE(event.GetSkipped());
    };
    chooseU(confirmParameters({{"f", std::string("3")}}));
    templ().EndStyle();
    // The f=3 comes from the parameter confirmed above. "U = " takes 0 to 3, so position 6 lies
    // inside the tag.
    EXPECT_EQ(templateText(), wxT("U = <u_value?unit=:f=3>"));
    EXPECT_EQ(styleAt(6).GetTextColour(), *wxBLUE) << "in the current style";
    // A cancelled option dialog closes the browser and writes nothing.
    const wxString before = templateText();
    chooseU([](wxDialog&) { return int(wxID_CANCEL); });
    EXPECT_EQ(templateText(), before);
}

TEST_F(ReportFormatInsertTest, ClearTemplateEmptiesTheEditorAndForgetsItsFile)
{
    templ().WriteText(wxT("Something"));
    // This only stores a name in the control; no file needs to exist there.
    templ().SetFilename(wxT("/somewhere/mine.xml"));
    wxCommandEvent event(wxEVT_MENU, ID_REPORT_CLEAR);
    frame->OnClear(event);
    EXPECT_TRUE(templ().IsEmpty());
    EXPECT_TRUE(templ().GetFilename().empty());
    // The title, too, must be free of the file's name.
    EXPECT_EQ(frame->GetTitle(), wxT("Print report"));
}

} // namespace
} // namespace Veltrin::test
