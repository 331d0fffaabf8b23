#pragma once

// What the saved forms of a report share about the rich-text document.

#include <wx/string.h>

class wxRichTextBox;
class wxRichTextImage;
class wxRichTextObject;
class wxRichTextParagraph;
class wxRichTextParagraphLayoutBox;
class wxRichTextPlainText;
class wxRichTextTable;

namespace Veltrin
{

// The bullet or number a list paragraph starts with on the Report page
// ("•" for a plain bullet); empty for a paragraph outside a list.
wxString reportBulletText(wxRichTextParagraph& paragraph);

// The walk every saved form takes through the document: the paragraphs of a
// box (the document, a table's cell, a text box) in their order, and the parts
// of each paragraph by their kind. A saved form says what it writes for each.
class ReportDocumentWalk
{
public:
    virtual ~ReportDocumentWalk() = default;

    // Each paragraph of `box` handed to paragraph().
    void paragraphs(wxRichTextParagraphLayoutBox& box);

protected:
    // Each part of `paragraph` in its order handed to the function of its
    // kind; a table goes to table(), though the toolkit's table is a box too.
    void parts(wxRichTextParagraph& paragraph);

    virtual void paragraph(wxRichTextParagraph& paragraph) = 0;
    virtual void text(wxRichTextPlainText& text) = 0;
    virtual void image(wxRichTextImage& image) = 0;
    virtual void table(wxRichTextTable& table) = 0;
    // A text box's paragraphs come inside the paragraph that holds it.
    virtual void textBox(wxRichTextBox& box) = 0;
    // A part of any other kind (a field).
    virtual void other(wxRichTextObject& part) = 0;
};

} // namespace Veltrin
