/*
 * Installs a translation catalogue, built in memory, that maps each given English key to the same
 * text between marks, so that a test can tell translated text from text that bypassed translation.
 * The constructor turns the keys into .mo bytes, hands them to wxTranslations through a loader and
 * points the application's translator hooks at the same catalogue. The destructor takes all of
 * this down again. The state is global to the process, so the object refuses to replace
 * translations that are already there.
 */
#include "MarkingCatalogue.h"

#include "StringUtils.h"
#include "Translation.h"

#include <gtest/gtest.h>

#include <wx/translation.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace ci::test
{

namespace
{

const char catalogueDomain[] = "veltrin-marking-catalogue";
const char catalogueLanguage[] = "fr";

// Writes the lowest byte first whatever the host's byte order: 3 becomes the bytes 3, 0, 0, 0.
void appendWord(std::string& bytes, std::uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((word >> shift) & 0xffu));
}

// The bytes of a GNU .mo file (little-endian, no hash table) holding the
// pairs, which must be sorted by their first member.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    const auto count = static_cast<std::uint32_t>(pairs.size());
    const std::uint32_t headerSize = 7 * 4;
    const std::uint32_t originalsTable = headerSize;
    const std::uint32_t translationsTable = originalsTable + count * 8;
    // With two pairs the originals table starts at 28, the translations table at 28 + 16 = 44 and
    // the strings at 60.
    std::uint32_t stringOffset = translationsTable + count * 8;

    std::string tables;
    std::string strings;
    // All originals come before all translations, so `tables` holds the two tables back to back,
    // as the offsets above expect.
    for (int column = 0; column < 2; ++column)
        for (const auto& pair : pairs)
        {
            const std::string& text = column == 0 ? pair.first : pair.second;
            appendWord(tables, static_cast<std::uint32_t>(text.size()));
            appendWord(tables, stringOffset);
            strings += text;
            strings.push_back('\0');
            // The terminating zero takes up room but is not part of the recorded length: "ab" has
            // length 2 and moves the offset by 3.
            stringOffset += static_cast<std::uint32_t>(text.size() + 1);
        }

    std::string bytes;
    appendWord(bytes, 0x950412deu);
    appendWord(bytes, 0); // revision
    appendWord(bytes, count);
    appendWord(bytes, originalsTable);
    appendWord(bytes, translationsTable);
    appendWord(bytes, 0); // hash table size
    // The offset has now reached the end of the strings, where a hash table would begin.
    appendWord(bytes, stringOffset);
    return bytes + tables + strings;
}

class MarkingLoader : public wxTranslationsLoader
{
public:
    explicit MarkingLoader(std::string moBytes) : m_moBytes(std::move(moBytes)) {}

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override
    {
        if (domain != catalogueDomain || language != catalogueLanguage)
            return nullptr;
        // The buffer only points into m_moBytes and does not own it, so the loader has to stay
        // alive while the data is in use.
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(m_moBytes.data(), m_moBytes.size()),
                                            domain);
    }

    wxArrayString GetAvailableTranslations(const wxString& domain) const override
    {
        wxArrayString languages;
        if (domain == catalogueDomain)
            languages.push_back(catalogueLanguage);
        return languages;
    }

private:
    std::string m_moBytes;
};

// The same lookups as the application's translator hooks: the text's
// translation in the installed catalogues, or the text itself.
void translateWide(const wchar_t* text, std::wstring& result)
{
    // A null text is looked up as an empty one.
    const wxString key(text ? text : L"");
    const wxString* translated = wxTranslations::Get() ? wxTranslations::Get()->GetTranslatedString(key) : nullptr;
    result = (translated ? *translated : key).ToStdWstring();
}

void translateNarrow(const char* text, std::wstring& result)
{
    std::wstring wide;
    if (text)
        ci::UTF8ToWString(std::string(text), wide);
    translateWide(wide.c_str(), result);
}

} // namespace

MarkingCatalogue::MarkingCatalogue(const std::vector<wxString>& englishKeys)
{
    if (wxTranslations::Get())
    {
        ADD_FAILURE() << "the marking catalogue needs a process without translations of its own";
        return;
    }
    // The entry with the empty key is the catalogue's header; its charset tells wx how to read the
    // other strings.
    std::vector<std::pair<std::string, std::string>> pairs{
        {"", "Content-Type: text/plain; charset=UTF-8\n"}};
    for (const wxString& key : englishKeys)
        pairs.emplace_back(key.utf8_string(), marked(key).utf8_string());
    // moFile needs sorted pairs, and sorting also puts duplicates side by side for unique. Equal
    // keys get equal marked texts, so whole pairs match.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

    auto* translations = new wxTranslations;
    translations->SetLoader(new MarkingLoader(moFile(pairs)));
    translations->SetLanguage(catalogueLanguage);
    // wx takes ownership of the translations here, as they took ownership of the loader above.
    wxTranslations::Set(translations);
    // Set before the catalogue is loaded, so that the destructor cleans up even when loading
    // fails.
    m_installed = true;
    EXPECT_TRUE(translations->AddCatalog(catalogueDomain)) << "the marking catalogue did not load";
    ci::Translation::setTranslator(&translateWide);
    ci::Translation::setTranslatorC(&translateNarrow);
}

MarkingCatalogue::~MarkingCatalogue()
{
    if (!m_installed)
        return;
    // The hooks go first, then Set(nullptr) deletes the translations they look in, and the loader
    // with them.
    ci::Translation::setTranslator({});
    ci::Translation::setTranslatorC({});
    wxTranslations::Set(nullptr);
}

wxString MarkingCatalogue::marked(const wxString& english)
{
    // The bytes are the UTF-8 form of the guillemets: Open becomes «Open».
    return wxString::FromUTF8("\xC2\xAB") + english + wxString::FromUTF8("\xC2\xBB");
}

} // namespace ci::test
