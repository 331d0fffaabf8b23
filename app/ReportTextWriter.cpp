#include "ReportTextWriter.h"

#include "ReportDocumentText.h"

#include <wx/richtext/richtextbuffer.h>

#include <string>

namespace Veltrin
{

namespace
{

class TextWriter
{
public:
    explicit TextWriter(std::ostream& out) : m_out(out) {}

    void container(wxRichTextParagraphLayoutBox& box)
    {
        for (wxRichTextObject* child : box.GetChildren())
            if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child))
                writeParagraph(*paragraph);
    }

private:
    void writeParagraph(wxRichTextParagraph& paragraph)
    {
        wxString line = reportBulletText(paragraph);
        if (!line.empty())
            line += wxT(" ");
        bool written = false;
        for (wxRichTextObject* child : paragraph.GetChildren())
        {
            if (auto* text = dynamic_cast<wxRichTextPlainText*>(child))
                line += text->GetText();
            else if (dynamic_cast<wxRichTextImage*>(child) != nullptr)
                continue;
            else if (auto* table = dynamic_cast<wxRichTextTable*>(child))
            {
                flush(line, written);
                writeTable(*table);
                written = true;
            }
            else if (auto* box = dynamic_cast<wxRichTextBox*>(child))
            {
                flush(line, written);
                container(*box);
                written = true;
            }
            else
                line += child->GetTextForRange(child->GetRange());
        }
        // A paragraph that held only a table or a box ends with them.
        if (!written || !line.empty())
            writeLine(line);
    }

    void flush(wxString& line, bool& written)
    {
        if (line.empty())
            return;
        writeLine(line);
        line.clear();
        written = true;
    }

    void writeTable(wxRichTextTable& table)
    {
        for (int row = 0; row < table.GetRowCount(); ++row)
        {
            wxString line;
            for (int column = 0; column < table.GetColumnCount(); ++column)
            {
                if (column > 0)
                    line += wxT("\t");
                wxRichTextCell* cell = table.GetCell(row, column);
                if (cell != nullptr && cell->IsShown())
                    line += cellText(*cell);
            }
            writeLine(line);
        }
    }

    // A cell's paragraphs on one line, so that each row stays one line.
    static wxString cellText(wxRichTextCell& cell)
    {
        wxString text;
        for (wxRichTextObject* child : cell.GetChildren())
        {
            wxString paragraph = child->GetTextForRange(child->GetRange());
            paragraph.Replace(wxString(wxRichTextLineBreakChar), wxT(" "));
            paragraph.Replace(wxT("\n"), wxT(" "));
            paragraph.Replace(wxT("\t"), wxT(" "));
            if (paragraph.empty())
                continue;
            if (!text.empty())
                text += wxT(" ");
            text += paragraph;
        }
        return text;
    }

    void writeLine(wxString line)
    {
        line.Replace(wxString(wxRichTextLineBreakChar), wxT("\n"));
        m_out << line.utf8_str().data() << '\n';
    }

    std::ostream& m_out;
};

} // namespace

void writeReportText(wxRichTextBuffer& buffer, std::ostream& out)
{
    TextWriter(out).container(buffer);
}

} // namespace Veltrin
