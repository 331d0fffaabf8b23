#pragma once

// Numbers kept bit for bit: a test writes what a computation gives as lines of
// text (doubles as hexadecimal floats, so that every bit shows) and compares
// them with the lines stored under tests/data/stored_numbers. The stored files
// come from the build the guarded code was written with; after a deliberate
// change of results, run the test once with VELTRIN_STORE_NUMBERS=1 to write
// them anew, and say why in the commit.

#include "math/vec2.h"
#include "math/vec3.h"
#include "parameter/ParameterMap.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace stored_numbers
{

inline std::string hex(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Keys and names are ASCII; any other character shows as its code.
inline std::string narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text)
        out += c > 0 && c < 0x80 ? std::string(1, static_cast<char>(c))
                                 : "\\u" + std::to_string(static_cast<unsigned long>(c));
    return out;
}

class Record
{
public:
    void add(const std::string& key, const std::string& value) { m_lines.push_back(key + " " + value); }
    void add(const std::string& key, double value) { add(key, hex(value)); }
    void add(const std::string& key, long long value) { add(key, std::to_string(value)); }
    void add(const std::string& key, int value) { add(key, static_cast<long long>(value)); }
    void add(const std::string& key, std::size_t value) { add(key, static_cast<long long>(value)); }
    void add(const std::string& key, bool value) { add(key, std::string(value ? "true" : "false")); }
    void add(const std::string& key, const std::wstring& value) { add(key, narrow(value)); }
    template <class Vec2> void addPoint(const std::string& key, const Vec2& p)
    {
        add(key, hex(p.x) + " " + hex(p.y));
    }

    // Every entry of `map`, nested maps with their keys joined by '/'; a value
    // of a type not listed here shows by its type's name.
    void addMap(const std::string& key, const ci::ParameterMap& map)
    {
        for (const auto& [name, value] : map)
        {
            const std::string k = key + "/" + name;
            if (const auto* d = boost::any_cast<double>(&value))
                add(k, *d);
            else if (const auto* i = boost::any_cast<int>(&value))
                add(k, *i);
            else if (const auto* b = boost::any_cast<bool>(&value))
                add(k, *b);
            else if (const auto* s = boost::any_cast<std::string>(&value))
                add(k, "'" + *s + "'");
            else if (const auto* w = boost::any_cast<std::wstring>(&value))
                add(k, "'" + narrow(*w) + "'");
            else if (const auto* m = boost::any_cast<ci::ParameterMap>(&value))
                addMap(k, *m);
            else if (const auto* v2 = boost::any_cast<ci::math::vec2<double>>(&value))
                addPoint(k, *v2);
            else if (const auto* f2 = boost::any_cast<ci::math::vec2<float>>(&value))
                addPoint(k, ci::math::vec2<double>(f2->x, f2->y));
            else if (const auto* v3 = boost::any_cast<ci::math::vec3<double>>(&value))
                add(k, hex(v3->x) + " " + hex(v3->y) + " " + hex(v3->z));
            else if (const auto* list = boost::any_cast<ci::DescriptorList>(&value))
                for (std::size_t i = 0; i < list->size(); ++i)
                    addMap(k + "/" + std::to_string(i), (*list)[i]);
            else if (const auto* anys = boost::any_cast<std::vector<boost::any>>(&value))
                for (std::size_t i = 0; i < anys->size(); ++i)
                    addMap(k, {{std::to_string(i), (*anys)[i]}});
            else
                add(k, std::string("<") + value.type().name() + ">");
        }
    }

    // Another record folded into one line: a 64-bit FNV-1a digest of its lines.
    void addDigest(const std::string& key, const Record& other)
    {
        std::uint64_t h = 1469598103934665603ull;
        for (const std::string& line : other.m_lines)
            for (const char c : line + "\n")
                h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        char text[32];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
        add(key, std::string(text) + " (" + std::to_string(other.m_lines.size()) + " lines)");
    }

    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

inline std::string storedPath(const std::string& file)
{
    return std::string(VELTRIN_TEST_DATA_DIR) + "/stored_numbers/" + file;
}

// Compares `record` with the stored file, line by line; with the environment
// variable VELTRIN_STORE_NUMBERS set to 1 it writes the file instead.
inline void expectStored(const Record& record, const std::string& file)
{
    const std::string path = storedPath(file);
    const char* store = std::getenv("VELTRIN_STORE_NUMBERS");
    if (store && std::string(store) == "1")
    {
        std::ofstream out(path, std::ios::binary);
        ASSERT_TRUE(out) << "cannot write " << path;
        for (const std::string& line : record.lines())
            out << line << '\n';
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> stored;
    for (std::string line; std::getline(in, line);)
        stored.push_back(line);
    EXPECT_EQ(record.lines().size(), stored.size()) << file;
    int shown = 0;
    for (std::size_t i = 0; i < std::min(stored.size(), record.lines().size()); ++i)
        if (stored[i] != record.lines()[i] && shown++ < 20)
            ADD_FAILURE() << file << " line " << i + 1 << ": stored '" << stored[i] << "', now '"
                          << record.lines()[i] << "'";
    EXPECT_EQ(shown, 0) << file << ": lines that differ";
}

} // namespace stored_numbers
