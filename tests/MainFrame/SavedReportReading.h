#pragma once

// Reading back what a report holds: the tables of the Report page, and the
// tables and pictures of a saved HTML page or rich-text XML file, so that a
// test compares each saved form with what the page shows.

#include <wx/base64.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>

#include <tinyxml2.h>

#include <string>
#include <vector>

namespace Veltrin::test
{

// The cell texts of one table, row by row, in UTF-8.
using Cells = std::vector<std::vector<std::string>>;

// The tables of the report's top level, in document order.
inline std::vector<Cells> shownTables(wxRichTextCtrl& control)
{
    std::vector<Cells> tables;
    for (wxRichTextObject* paragraph : control.GetBuffer().GetChildren())
        for (wxRichTextObject* child : dynamic_cast<wxRichTextCompositeObject&>(*paragraph).GetChildren())
            if (auto* table = dynamic_cast<wxRichTextTable*>(child))
            {
                Cells cells(static_cast<std::size_t>(table->GetRowCount()));
                for (int r = 0; r < table->GetRowCount(); ++r)
                    for (int c = 0; c < table->GetColumnCount(); ++c)
                        cells[static_cast<std::size_t>(r)].push_back(
                            table->GetCell(r, c)->GetText().utf8_string());
                tables.push_back(cells);
            }
    return tables;
}

// The rows of several tables one after the other.
inline Cells rowsOf(const std::vector<Cells>& tables)
{
    Cells rows;
    for (const Cells& table : tables)
        rows.insert(rows.end(), table.begin(), table.end());
    return rows;
}

// The descendants of `element` named `name`, depth first.
inline void elementsNamed(const tinyxml2::XMLElement& element, const char* name,
                          std::vector<const tinyxml2::XMLElement*>& found)
{
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        if (std::string(child->Name()) == name)
            found.push_back(child);
        elementsNamed(*child, name, found);
    }
}

inline std::vector<const tinyxml2::XMLElement*> elementsNamed(const tinyxml2::XMLElement& element,
                                                              const char* name)
{
    std::vector<const tinyxml2::XMLElement*> found;
    elementsNamed(element, name, found);
    return found;
}

// The text of a node and of its descendants.
inline std::string textOf(const tinyxml2::XMLNode& node)
{
    std::string text;
    for (const tinyxml2::XMLNode* child = node.FirstChild(); child; child = child->NextSibling())
        text += child->ToText() ? child->Value() : textOf(*child);
    return text;
}

// The cells of each table of a saved HTML page's body: its rows and cells.
inline std::vector<Cells> htmlTables(const tinyxml2::XMLElement& body)
{
    std::vector<Cells> tables;
    for (const tinyxml2::XMLElement* table : elementsNamed(body, "table"))
    {
        Cells cells;
        for (const tinyxml2::XMLElement* row : elementsNamed(*table, "tr"))
        {
            cells.emplace_back();
            for (const tinyxml2::XMLElement* cell : elementsNamed(*row, "td"))
                cells.back().push_back(textOf(*cell));
        }
        tables.push_back(cells);
    }
    return tables;
}

// The cells of each table of a saved rich-text XML file, whose rows are runs
// of "cols" cells.
inline std::vector<Cells> xmlTables(const tinyxml2::XMLElement& root)
{
    std::vector<Cells> tables;
    for (const tinyxml2::XMLElement* table : elementsNamed(root, "table"))
    {
        const int columns = table->IntAttribute("cols");
        Cells cells;
        for (const tinyxml2::XMLElement* cell = table->FirstChildElement("cell"); cell;
             cell = cell->NextSiblingElement("cell"))
        {
            if (cells.empty() || static_cast<int>(cells.back().size()) == columns)
                cells.emplace_back();
            std::string text = textOf(*cell);
            // The writer quotes texts with blanks at either end.
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
                text = text.substr(1, text.size() - 2);
            cells.back().push_back(text);
        }
        tables.push_back(cells);
    }
    return tables;
}

// The picture an HTML <img> carries inline as a PNG data URI; not OK when it
// carries none.
inline wxImage inlinePicture(const tinyxml2::XMLElement& image)
{
    const char* attribute = image.Attribute("src");
    const std::string source = attribute ? attribute : "";
    const std::string prefix = "data:image/png;base64,";
    wxImage decoded;
    if (source.compare(0, prefix.size(), prefix) != 0)
        return decoded;
    const wxMemoryBuffer png = wxBase64Decode(source.c_str() + prefix.size(), source.size() - prefix.size());
    wxMemoryInputStream stream(png.GetData(), png.GetDataLen());
    decoded.LoadFile(stream, wxBITMAP_TYPE_PNG);
    return decoded;
}

} // namespace Veltrin::test
