#include "ReportTextWriter.h"

#include "ReportDocumentText.h"

#include <wx/richtext/richtextbuffer.h>

#include <string>
#include <utility>

namespace Veltrin
{

namespace
{

class TextWriter : public ReportDocumentWalk
{
public:
    explicit TextWriter(std::ostream& out) : m_out(out) {}

private:
    // The line of the paragraph being written.
    struct Line
    {
        wxString text;
        // Whether the paragraph wrote lines of its own already (a table's, a box's).
        bool written = false;
    };

    void paragraph(wxRichTextParagraph& paragraph) override
    {
        Line line{reportBulletText(paragraph)};
        if (!line.text.empty())
            line.text += wxT(" ");
        // The paragraphs of a text box come inside the line of the paragraph
        // that holds the box.
        Line outer = std::exchange(m_line, std::move(line));
        parts(paragraph);
        // A paragraph that held only a table or a box ends with them.
        if (!m_line.written || !m_line.text.empty())
            writeLine(m_line.text);
        m_line = std::move(outer);
    }

    void text(wxRichTextPlainText& text) override { m_line.text += text.GetText(); }

    void image(wxRichTextImage&) override {}

    void table(wxRichTextTable& table) override
    {
        flush();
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
        m_line.written = true;
    }

    void textBox(wxRichTextBox& box) override
    {
        flush();
        paragraphs(box);
        m_line.written = true;
    }

    void other(wxRichTextObject& part) override { m_line.text += part.GetTextForRange(part.GetRange()); }

    void flush()
    {
        if (m_line.text.empty())
            return;
        writeLine(m_line.text);
        m_line.text.clear();
        m_line.written = true;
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
    Line m_line;
};

} // namespace

void writeReportText(wxRichTextBuffer& buffer, std::ostream& out)
{
    TextWriter(out).paragraphs(buffer);
}

} // namespace Veltrin
