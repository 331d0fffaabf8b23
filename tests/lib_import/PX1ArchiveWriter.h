/*
 * Assembles a complete PX1 archive in memory as one byte string, using only the standard library.
 * writeProject() makes a fresh Writer, whose project() writes the archive header and then walks
 * the project depth first. Record methods hand a lambda to object() or list(), which put the class
 * information in front and then run the lambda to append the fields through the primitive writers.
 * They share one buffer, the set of class names already met and the object id counter. Nothing is
 * patched after it is written, so the order of the calls is the file format.
 */
#pragma once

// A test-side writer of first-generation project archives (PX1 files): the
// bytes that the product family's first programs wrote, built from the
// record layouts and Boost's record headers for a chosen library version,
// with or without object tracking, and with a chosen stored version for
// every record class. The project written is small and fixed; the tests
// know its values.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace px1_test
{

// The stored class versions; each starts at the newest one read.
struct Versions
{
    // A version is stored in the class information and also selects the optional fields in the
    // matching method. Many classes, such as summary, line, vertex and box, have no optional
    // fields, so changing their number alters the stored version alone. A number above the default
    // writes the newest layout under the higher version.
    unsigned project = 2, base = 5, summary = 1, summaryData = 1, printHeader = 1, bridgeCore = 0,
             bridgeSection = 4;
    unsigned constructionLines = 1, line = 1, vertex = 1;
    // Not each step changes the layout: borderLine 3 has the fields of 2, conditions 2 those of 1,
    // and base 5 those of 4.
    unsigned areas = 9, area = 2, triangle = 1, material = 3, gas = 1, border = 2, borderLine = 4,
             borderLineId = 1, ambient = 1, conditions = 5, sectionLine = 3, interval = 1;
    unsigned simulation = 9, textLabel = 1, isotherm = 1, sampled = 1, box = 1, stats = 6;
};

// The writer checks none of these values: a vertex number or index count that fits nothing else in
// the project goes into the bytes as given.
struct Options
{
    // The header keeps only the low byte, so values must stay below 256. The number also selects
    // layouts: the width of stored class versions changes at 3, 6, 7 and 8, lists gain an item
    // version from 4 on, and plain number vectors have one at 4 and 5 only.
    unsigned libraryVersion = 17;
    bool tracking = false;
    // The two sizes are only declared in the header. Counts, ids and integers keep their four
    // bytes whatever is set here.
    unsigned longSize = 8;
    unsigned intSize = 4;
    Versions versions;
    // The stored parameter map: key and double value.
    std::vector<std::pair<std::string, double>> parameters{{"simulation_month", 5.0}};
    // Environments stored under "boundary_conditions" after those entries:
    // each a map of texts and doubles.
    struct Environment
    {
        // Texts are written before numbers, whatever the keys, and both count towards the size of
        // the same map.
        std::vector<std::pair<std::string, std::string>> texts;
        std::vector<std::pair<std::string, double>> numbers;
    };
    // When this is empty, the "boundary_conditions" entry is left out altogether rather than
    // written with an empty vector.
    std::vector<Environment> environments;
    // Stop right after the parameter map.
    bool endAfterParameters = false;
    // The node count of the simulation triangle's index array.
    unsigned triangleIndexCount = 3;
    // The second vertex of the first construction line, and the x of the
    // first vertex.
    int firstLineVertex2 = 1;
    // Like firstLineVertex2, this changes both copies of the construction lines that base()
    // writes, and it has no effect when grid is above 0.
    double firstVertexX = 0;
    // A second core area whose first line starts at NaN.
    bool damagedSecondCoreArea = false;
    // Construction lines on a grid of grid x grid vertices, joined along its
    // rows, in place of the triangle (large archives for benchmarks).
    unsigned grid = 0;
};

// One instance makes one archive. The buffer, the set of seen classes and the id counter are never
// reset, so a second project() call would append to the first result and leave out the class
// information.
class Writer
{
public:
    // Both the options and their versions are copied, so later changes to the caller's Options
    // have no effect.
    explicit Writer(const Options& options) : o(options), v(options.versions) {}

    std::string project()
    {
        header();
        // This outermost object encloses all that follows the header. With tracking on it takes id
        // 0, the summary takes 1, the vec3d inside it 2 and ProjectData 3.
        object("project_data", v.project,
               [&]
               {
                   summary();
                   base();
                   f64(0.25).flag(true).flag(false).flag(true);
                   // months: one map holding one double.
                   list("vector<ParameterMap>", 1, [&](std::size_t) { parameterMap({{"t", 1.5}}); });
                   // Only this map receives the configured entries and environments; the months
                   // map before it and the "extra" map after it are fixed.
                   parameterMap(o.parameters, o.environments);
                   // The return leaves only the lambda. object() writes nothing after its body, so
                   // the archive simply stops here, and the fields already written are the same as
                   // in a full one.
                   if (o.endAfterParameters)
                       return;
                   parameterMap({{"extra", 2.0}});
                   list("vector<BridgeCoreArea>", o.damagedSecondCoreArea ? 2 : 1,
                        [&](std::size_t area)
                        {
                            object(
                                "BridgeCoreArea", v.bridgeCore,
                                [&]
                                {
                                    list(
                                        "vector<Line>", 3,
                                        [&](std::size_t i)
                                        {
                                            const double x[] = {area == 1 && i == 0 ? std::nan("") : 0, 1, 0};
                                            const double y[] = {0, 0, 1};
                                            line(-1, -1, x[i], y[i], x[(i + 1) % 3], y[(i + 1) % 3]);
                                        });
                                });
                        });
                   if (v.project >= 2)
                       list("vector<BridgeSectionElement>", 1,
                            [&](std::size_t)
                            {
                                object("BridgeSectionElement", v.bridgeSection,
                                       [&]
                                       {
                                           // With v.areas at 7 or above, areas() has already
                                           // written a section line, so the SectionLine class
                                           // information lies there and only fields follow here.
                                           // Below 7 it first appears at this point.
                                           sectionLine();
                                           f64(0.3).f64(0.1);
                                           // Fields of later versions sit between older ones,
                                           // which is why version 2 is tested twice. Version 2
                                           // stores 0.3, 0.1, 1.25, 7, 8; version 4 stores 0.3,
                                           // 0.1, 1.25, 0.05, 7, 8 and the flag. Merging the tests
                                           // would change the byte order.
                                           if (v.bridgeSection >= 2)
                                               f64(1.25);
                                           if (v.bridgeSection >= 4)
                                               f64(0.05);
                                           if (v.bridgeSection >= 2)
                                               f64(7).f64(8);
                                           if (v.bridgeSection >= 3)
                                               flag(false);
                                       });
                            });
               });
        return data;
    }

    // Primitive values.
    Writer& u8(unsigned x)
    {
        // Only the low eight bits survive, so 300 would be stored as 44.
        data.push_back(static_cast<char>(x));
        return *this;
    }
    // The parameter type of each wrapper fixes how many bytes raw() appends; the argument is
    // converted to it first.
    Writer& u16(unsigned x) { return raw(static_cast<std::uint16_t>(x)); }
    Writer& u32(std::uint32_t x) { return raw(x); }
    Writer& i32(std::int32_t x) { return raw(x); }
    Writer& f32(float x) { return raw(x); }
    Writer& f64(double x) { return raw(x); }
    Writer& flag(bool x) { return u8(x ? 1 : 0); }
    Writer& text(const std::string& t)
    {
        // A four-byte length in bytes comes first and no terminator follows, so embedded null
        // characters are kept.
        u32(static_cast<std::uint32_t>(t.size()));
        data += t;
        return *this;
    }
    // The length counts wchar_t units, and each unit takes four bytes whatever the platform's
    // wchar_t size. The text "air" thus takes 4 + 12 bytes.
    Writer& wide(const std::wstring& t)
    {
        u32(static_cast<std::uint32_t>(t.size()));
        for (const wchar_t c : t)
            u32(static_cast<std::uint32_t>(c));
        return *this;
    }

    // The reference shows the live buffer, so it also reflects what is written after the call.
    const std::string& str() const { return data; }

private:
    // Copies the object bytes in the host's byte order. The width follows from T, so a direct call
    // with a std::size_t would write a platform-dependent number of bytes; callers go through the
    // fixed-width wrappers instead.
    template <class T> Writer& raw(T x)
    {
        char b[sizeof(T)];
        std::memcpy(b, &x, sizeof(T));
        data.append(b, sizeof(T));
        return *this;
    }

    // The library version takes two bytes at 6 and from 8 on, low byte first, and one byte
    // otherwise. At 17 the header has 4 + 22 bytes of signature text, 2 of version, 4 size bytes
    // and a four-byte integer, 36 in all; at 7 it has 35.
    void header()
    {
        text("serialization::archive").u8(o.libraryVersion);
        if (o.libraryVersion == 6 || o.libraryVersion >= 8)
            u8(0);
        // Boost's binary header lists the sizes of int, long, float and double, then the integer
        // 1, from whose bytes a reader can tell the byte order. The 4 and 8 must match the widths
        // that f32() and f64() write.
        u8(o.intSize).u8(o.longSize).u8(4).u8(8).i32(1);
    }

    // An object of a class: the class information in front of the first
    // object of the class, the object id when the class is tracked.
    void object(const std::string& cls, unsigned version, const std::function<void()>& body)
    {
        // The name is only a key and never reaches the archive, so one stored type must be spelled
        // the same way at each use; a second spelling would emit its class information again. The
        // name is inserted before the body runs, so a parameter map nested in another already
        // counts as seen.
        if (seen.insert(cls).second)
        {
            flag(o.tracking);
            // The class version takes four bytes below 3, one byte at 3 to 5 and at 7, two at 6,
            // and four from 8 on. One-byte and two-byte forms cut off higher bits.
            if (o.libraryVersion >= 8)
                u32(version);
            else if (o.libraryVersion == 6)
                u16(version);
            else if (o.libraryVersion >= 3)
                u8(version);
            else
                u32(version);
        }
        // Tracking applies to all classes alike, lists included. The id comes before the body, so
        // an outer object has a lower id than those inside it. Objects are written in full each
        // time, never as a reference to an earlier id.
        if (o.tracking)
            u32(nextObjectId++);
        // The body runs before object() returns and is not kept, so the lambdas may capture
        // locals, parameters and temporaries of their caller by reference.
        body();
    }
    // A list is an object of class version 0 holding a count and its elements. At library version
    // 17 without tracking, the first list of a class has 1 + 4 + 4 + 4 bytes before its elements
    // and later ones 4 + 4. With n at 0 the element function is not called, so the element's class
    // information waits for its first real object.
    void list(const std::string& cls, std::size_t n, const std::function<void(std::size_t)>& element)
    {
        object(cls, 0,
               [&]
               {
                   u32(static_cast<std::uint32_t>(n));
                   // The item version that follows the count from library version 4 on; it is 0
                   // whatever version the element class itself stores.
                   if (o.libraryVersion >= 4)
                       u32(0);
                   for (std::size_t i = 0; i < n; ++i)
                       element(i);
               });
    }
    // Vectors of plain numbers have no class information and take no object id, unlike list(). The
    // count is followed by an item version at library versions 4 and 5 only; at 17, two integers
    // take 4 + 8 bytes.
    void ints(const std::vector<int>& values)
    {
        u32(static_cast<std::uint32_t>(values.size()));
        if (o.libraryVersion == 4 || o.libraryVersion == 5)
            u32(0);
        for (const int x : values)
            i32(x);
    }
    void doubles(const std::vector<double>& values)
    {
        u32(static_cast<std::uint32_t>(values.size()));
        if (o.libraryVersion == 4 || o.libraryVersion == 5)
            u32(0);
        for (const double x : values)
            f64(x);
    }
    // Has the count and one byte per value, with no item version at any library version, so it
    // can't share the code of ints().
    void flags(const std::vector<bool>& values)
    {
        u32(static_cast<std::uint32_t>(values.size()));
        for (const bool x : values)
            flag(x);
    }
    // At library version 17 without tracking, the first vec2d in the archive takes 1 + 4 + 16
    // bytes and each later one 16.
    void vec2(double x, double y)
    {
        object("vec2d", 0, [&] { f64(x).f64(y); });
    }
    void colour(float r, float g, float b, float a)
    {
        object("vec4f", 0, [&] { f32(r).f32(g).f32(b).f32(a); });
    }
    void parameterMap(const std::vector<std::pair<std::string, double>>& entries,
                      const std::vector<Options::Environment>& environments = {})
    {
        // All environments together add a single entry, whose index equals entries.size(). With
        // one parameter and two environments the count is 2, and index 1 selects the
        // "boundary_conditions" branch.
        list("parameter_map", entries.size() + (environments.empty() ? 0 : 1),
             [&](std::size_t i)
             {
                 if (i < entries.size())
                     entry(entries[i].first, "double", [&] { f64(entries[i].second); });
                 else
                     entry("boundary_conditions", "parameter_map_vector",
                           [&] {
                               // The environments are parameter maps themselves, so the class
                               // names repeat those of the outer maps. project() has written the
                               // months list by then, and no class information appears here.
                               list("vector<ParameterMap>", environments.size(),
                                    [&](std::size_t e) { environment(environments[e]); });
                           });
             });
    }
    void entry(const std::string& key, const char* type, const std::function<void()>& value)
    {
        object("parameter_entry", 0,
               [&]
               {
                   // The key comes first, then the wrapped value, which opens with its type name.
                   // The name passed by the caller must fit what the value function writes, since
                   // nothing here compares them.
                   text(key);
                   object("any", 0,
                          [&]
                          {
                              text(type);
                              value();
                          });
               });
    }
    void environment(const Options::Environment& e)
    {
        list("parameter_map", e.texts.size() + e.numbers.size(),
             [&](std::size_t i)
             {
                 if (i < e.texts.size())
                     entry(e.texts[i].first, "string", [&] { text(e.texts[i].second); });
                 else
                 {
                     // The index runs on from the texts: with two texts and one number, i = 2
                     // selects numbers[0].
                     const auto& number = e.numbers[i - e.texts.size()];
                     entry(number.first, "double", [&] { f64(number.second); });
                 }
             });
    }

    void summary()
    {
        object("project_summary_t", v.summary,
               [&]
               {
                   // The fields count up from 1 to 9 and the vector goes on with 10 to 12, so a
                   // value shows its position in the record.
                   for (int i = 1; i <= 9; ++i)
                       f64(i);
                   object("vec3d", 0, [&] { f64(10).f64(11).f64(12); });
               });
    }
    void summaryData()
    {
        object("SummaryData", v.summaryData,
               [&]
               {
                   for (int i = 0; i < 8; ++i)
                       f64(100 + i);
               });
    }
    void line(int a, int b, double x1, double y1, double x2, double y2)
    {
        object("Line", v.line,
               [&]
               {
                   // The vertex numbers come before the end points. Both are stored as given, and
                   // they need not agree.
                   i32(a).i32(b);
                   vec2(x1, y1);
                   vec2(x2, y2);
               });
    }
    void vertex(double x, double y, const std::vector<int>& lineIds)
    {
        object("Vertex", v.vertex,
               [&]
               {
                   vec2(x, y);
                   flag(true);
                   ints(lineIds);
               });
    }
    // A triangle of three lines on three vertices; the stored end points
    // differ from the vertex positions.
    void constructionLines()
    {
        object("ConstructionLines", v.constructionLines,
               [&]
               {
                   if (o.grid > 0)
                   {
                       // The grid replaces lines and vertices alike. gridLines() also writes the
                       // closing integer, which the early return would otherwise leave out.
                       gridLines(static_cast<int>(o.grid));
                       return;
                   }
                   list("vector<Line>", 3,
                        [&](std::size_t i)
                        {
                            const int second = i == 0 ? o.firstLineVertex2 : static_cast<int>((i + 1) % 3);
                            line(static_cast<int>(i), second, 9, 9, 8, 8);
                        });
                   list("vector<Vertex>", 3,
                        [&](std::size_t i)
                        {
                            const double x[] = {o.firstVertexX, 2, 2}, y[] = {0, 0, 1};
                            vertex(x[i], y[i], {static_cast<int>(i), static_cast<int>((i + 2) % 3)});
                        });
                   i32(4);
               });
    }
    // Vertex (i, j) at (i, j) / k; line i * (k - 1) + j from (i, j) to (i, j + 1).
    void gridLines(int k)
    {
        // Vertices are numbered i * k + j, and the rows aren't joined to each other. The products
        // are computed in int, so k must not exceed 46340, the largest value whose square fits in
        // 32 bits.
        const double step = 1.0 / k;
        const auto lineIndex = [k](int i, int j) { return i * (k - 1) + j; };
        list("vector<Line>", static_cast<std::size_t>(k * (k - 1)),
             [&](std::size_t n)
             {
                 // For k = 3 there are 6 lines; n = 4 gives i = 2, j = 0 and joins vertices 6 and
                 // 7. For k = 1 the list is empty, so the division by k - 1 = 0 is never reached.
                 const int i = static_cast<int>(n) / (k - 1);
                 const int j = static_cast<int>(n) % (k - 1);
                 line(i * k + j, i * k + j + 1, i * step, j * step, i * step, (j + 1) * step);
             });
        list("vector<Vertex>", static_cast<std::size_t>(k * k),
             [&](std::size_t n)
             {
                 const int i = static_cast<int>(n) / k;
                 const int j = static_cast<int>(n) % k;
                 std::vector<int> lineIds;
                 if (j > 0)
                     lineIds.push_back(lineIndex(i, j - 1));
                 if (j + 1 < k)
                     lineIds.push_back(lineIndex(i, j));
                 vertex(i * step, j * step, lineIds);
             });
        i32(4);
    }
    void material()
    {
        object("Material", v.material,
               [&]
               {
                   i32(6).f64(0.5).f64(0.9);
                   // The field added by version 3 comes before the name, while the one added by
                   // version 2 closes the record. Version 2 therefore has the colour but not the
                   // 12.
                   if (v.material >= 3)
                       f64(12);
                   wide(L"air");
                   object("GasProperties", v.gas, [&] { f64(1.2).f64(1.8e-5).f64(0.025).f64(1008); });
                   flag(true);
                   if (v.material >= 2)
                       colour(0.1f, 0.2f, 0.3f, 1.0f);
               });
    }
    void textLabel()
    {
        object("TextLabel", v.textLabel,
               [&]
               {
                   wide(L"label");
                   colour(1, 0, 0, 1);
                   vec2(0.5, 0.5);
                   i32(2);
               });
    }
    void sectionLine()
    {
        object("SectionLine", v.sectionLine,
               [&]
               {
                   // The lists come in a fixed order and hold matching single entries, except for
                   // the analysis types, which are the two integers 2 and 0.
                   list("vector<Segment2D>", 1,
                        [&](std::size_t)
                        {
                            object("Segment2D", 0,
                                   [&]
                                   {
                                       vec2(0, 0);
                                       vec2(1, 0);
                                       vec2(1, 0);
                                       f64(0).f64(1).f64(0).f64(1);
                                   });
                        });
                   list("vector<AnalysisType>", 2, [&](std::size_t i) { i32(i == 0 ? 2 : 0); });
                   list("vector<vec2>", 1, [&](std::size_t) { vec2(0.5, 0); });
                   list("vector<Material>", 1, [&](std::size_t) { material(); });
                   list("vector<Interval>", 1,
                        [&](std::size_t)
                        {
                            object("IntersectionInterval", v.interval,
                                   [&]
                                   {
                                       // An empty list still writes its count. Its class
                                       // information is already out, because the material list
                                       // just before uses the same name.
                                       list("vector<Material>", 0, [](std::size_t) {});
                                       list("vector<vec2>", 1, [&](std::size_t) { vec2(0.25, 0); });
                                       i32(1).i32(2).flag(true).flag(false);
                                   });
                        });
                   // Here the version fields are appended at the end: version 1 stops after the
                   // intervals, 2 adds two integers and 3 one more.
                   if (v.sectionLine >= 2)
                       i32(1).i32(2);
                   if (v.sectionLine >= 3)
                       i32(3);
               });
    }
    // Three vertices with one area on them; one border of two lines between
    // two border vertices, named by the border-line ids.
    void areas()
    {
        object("Areas", v.areas,
               [&]
               {
                   list("vector<Vertex>", 3,
                        [&](std::size_t i)
                        {
                            const double x[] = {0, 2, 2}, y[] = {0, 0, 1};
                            // These vertices name no lines, so each stores an empty integer
                            // vector, which is still a count of 0.
                            vertex(x[i], y[i], {});
                        });
                   // Called twice, for two consecutive lists with equal content. Only the first
                   // call in the archive carries the class information for Area and its triangle.
                   const auto areaList = [&]
                   {
                       list("vector<Area>", 1,
                            [&](std::size_t)
                            {
                                object("Area", v.area,
                                       [&]
                                       {
                                           list("vector<AreaTriangle>", 1,
                                                [&](std::size_t)
                                                {
                                                    object("Triangle", v.triangle,
                                                           [&]
                                                           {
                                                               ints({0, 1, 2});
                                                               i32(5);
                                                           });
                                                });
                                           // This colour belongs to the old layout only: from
                                           // version 2 on it is gone, so the default archive does
                                           // not contain the value 9 here.
                                           if (v.area <= 1)
                                               colour(9, 9, 9, 9);
                                           material();
                                       });
                            });
                   };
                   areaList();
                   areaList();
                   list("borders", 1,
                        [&](std::size_t)
                        {
                            object("AreaBorder", v.border,
                                   [&]
                                   {
                                       list("vector<BorderLine>", 2,
                                            [&](std::size_t i)
                                            {
                                                object("BorderLine", v.borderLine,
                                                       [&]
                                                       {
                                                           // The first line goes from (0,0) to (2,0), the
                                                           // second from (2,0) to (0,3). Both store the vertex
                                                           // numbers 0 and 1.
                                                           line(0, 1, i == 0 ? 0 : 2, 0, i == 0 ? 2 : 0,
                                                                i == 0 ? 0 : 3);
                                                           i32(3);
                                                           if (v.borderLine >= 2)
                                                               i32(7);
                                                           f64(1).f64(2).f64(3);
                                                           if (v.borderLine >= 4)
                                                               colour(0, 1, 0, 1);
                                                       });
                                            });
                                       list("vector<vector<Line>>", 1,
                                            [&](std::size_t) {
                                                list("vector<Line>", 1,
                                                     [&](std::size_t) { line(0, 1, 0, 0, 2, 0); });
                                            });
                                       material();
                                       if (v.border >= 2)
                                       {
                                           vec2(-1, -1);
                                           vec2(5, 5);
                                       }
                                   });
                        });
                   list("vector<Vertex>", 2, [&](std::size_t i) { vertex(i == 0 ? 0 : 2, 0, {0, 1}); });
                   list("vector<AreaBorderLineID>", 2,
                        [&](std::size_t i) {
                            // The pairs written are (0, 0) and (0, 1), so the second number tells
                            // the two lines of the single border apart. The ambient line below
                            // refers to (0, 1).
                            object("AreaBorderLineID", v.borderLineId,
                                   [&] { i32(0).i32(static_cast<int>(i)); });
                        });
                   list("vector<vector<AmbientLine>>", 1,
                        [&](std::size_t)
                        {
                            list("vector<AmbientLine>", 1,
                                 [&](std::size_t)
                                 {
                                     object("AmbientLine", v.ambient,
                                            [&]
                                            {
                                                object("AreaBorderLineID", v.borderLineId,
                                                       [&] { i32(0).i32(1); });
                                                i32(1);
                                                vec2(0, 0);
                                                vec2(2, 0);
                                                flag(true).flag(false);
                                            });
                                 });
                        });
                   list("vector<TextLabel>", 1, [&](std::size_t) { textLabel(); });
                   vec2(1, 0);
                   f64(11).f64(12).f64(13);
                   // The value of version 8 comes before those of version 5, so a version 7 record
                   // goes from 13 straight to 15. The numbers follow the stored order, not the
                   // order in which versions added them.
                   if (v.areas >= 8)
                       f64(14);
                   if (v.areas >= 5)
                       f64(15).f64(16).f64(17);
                   i32(1).f64(18);
                   if (v.areas >= 2)
                       f64(19);
                   if (v.areas >= 3)
                       i32(20);
                   if (v.areas >= 4)
                       list("vector<BoundaryConditions>", 1,
                            [&](std::size_t)
                            {
                                object("BoundaryConditions", v.conditions,
                                       [&]
                                       {
                                           f64(21).f64(22);
                                           if (v.conditions >= 3)
                                               i32(1).f64(23).i32(2);
                                           if (v.conditions >= 4)
                                               colour(0.5f, 0.5f, 0.5f, 1);
                                           if (v.conditions >= 5)
                                               colour(0.25f, 0.25f, 0.25f, 1);
                                       });
                            });
                   if (v.areas >= 6)
                       ints({3, 4});
                   if (v.areas >= 7)
                       list("vector<SectionLine>", 1, [&](std::size_t) { sectionLine(); });
                   // Both flags are true, so their order can't be told from the values: version 8
                   // stores one and version 9 stores its own in front of it.
                   if (v.areas >= 9)
                       flag(true);
                   if (v.areas >= 8)
                       flag(true);
                   i32(24).i32(25);
               });
    }
    void isotherm()
    {
        object("Isotherm", v.isotherm,
               [&]
               {
                   f64(15);
                   list("vector<vec2>", 1, [&](std::size_t) { vec2(0.5, 0.25); });
               });
    }
    void box()
    {
        object("BoxDimensions", v.box,
               [&]
               {
                   vec2(0, 0);
                   vec2(1, 0);
                   vec2(0, 0);
                   vec2(0, 0.1);
                   i32(1);
               });
    }
    void stats()
    {
        // Values are numbered by their place in the full record, so gaps show what a version
        // lacks. Version 1 stores 1, 2, 6, 7, 9; version 2 adds 11 at the end; version 6 has them
        // all, with 4 and 5 as points. The 10 of version 4 precedes the older 11 and 12.
        object("BoundaryStats", v.stats,
               [&]
               {
                   const unsigned s = v.stats;
                   f64(1).f64(2);
                   if (s >= 6)
                       f64(3);
                   if (s >= 5)
                   {
                       vec2(4, 4);
                       vec2(5, 5);
                   }
                   f64(6).f64(7);
                   if (s >= 6)
                       f64(8);
                   f64(9);
                   if (s >= 4)
                       f64(10);
                   if (s >= 2)
                       f64(11);
                   if (s >= 3)
                       f64(12);
               });
    }
    // Writes a count and consecutive indices, with neither class information nor an item version,
    // so it can't be replaced by ints(). indexArray(2, 1) stores 2, 1, 2.
    void indexArray(unsigned count, std::uint32_t first)
    {
        u32(count);
        for (unsigned i = 0; i < count; ++i)
            u32(first + i);
    }
    // Three nodes and one triangle on them.
    void simulation()
    {
        const unsigned s = v.simulation;
        object("SimulationData", s,
               [&]
               {
                   list("vector<vec2>", 3,
                        [&](std::size_t i)
                        {
                            const double x[] = {0, 1, 0}, y[] = {0, 0, 1};
                            vec2(x[i], y[i]);
                        });
                   doubles({10, 20, 30});
                   list("vector<vector<int>>", 1, [&](std::size_t) { ints({0, 1, 2}); });
                   // Colours are stored from version 8 on, one for the single polygon of the list
                   // before.
                   if (s >= 8)
                       list("vector<vec4>", 1, [&](std::size_t) { colour(0, 0, 1, 1); });
                   list("vector<vec2>", 1, [&](std::size_t) { vec2(0.5, 0.5); });
                   list("vector<Isotherm>", 1, [&](std::size_t) { isotherm(); });
                   i32(3);
                   list("vector<TextLabel>", 1, [&](std::size_t) { textLabel(); });
                   if (s >= 2)
                   {
                       list("vector<Isotherm>", 1, [&](std::size_t) { isotherm(); });
                       list("vector<TextLabel>", 1, [&](std::size_t) { textLabel(); });
                   }
                   if (s >= 9)
                       list("vector<SampledLabel>", 1,
                            [&](std::size_t)
                            {
                                object("SampledLabel", v.sampled,
                                       [&]
                                       {
                                           textLabel();
                                           i32(4);
                                       });
                            });
                   list("vector<SimulationTriangle>", 1,
                        [&](std::size_t)
                        {
                            object("SimulationTriangle", 0,
                                   [&]
                                   {
                                       object("element_t", 0,
                                              [&]
                                              {
                                                  // The count and the number of indices change
                                                  // together. With triangleIndexCount at 4 the indices
                                                  // are 0 to 3, and 3 lies outside the three nodes
                                                  // written above.
                                                  indexArray(o.triangleIndexCount, 0);
                                                  f64(0.5);
                                              });
                                   });
                        });
                   list("vector<phi>", 1,
                        [&](std::size_t) { object("phi_boundary_t", 0, [&] { u32(2).f64(20); }); });
                   if (s >= 6)
                       ints({6});
                   list("vector<q>", 1,
                        [&](std::size_t)
                        {
                            object("q_boundary_t", 0,
                                   [&]
                                   {
                                       indexArray(2, 0);
                                       f64(1);
                                   });
                        });
                   list("vector<h>", 1,
                        [&](std::size_t)
                        {
                            object("h_boundary_t", 0,
                                   [&]
                                   {
                                       indexArray(2, 1);
                                       f64(7.7).f64(-5);
                                   });
                        });
                   // Version 3 replaces the flags with an integer vector at the same place.
                   // Exactly one of the two is written, so a reader has to know the version to
                   // find the next field.
                   if (s >= 3)
                       ints({8});
                   else
                       flags({true, false});
                   list("vector<Box>", 1, [&](std::size_t) { box(); });
                   list("vector<Box>", 0, [](std::size_t) {});
                   // These three doubles end with version 4, while the map further down starts
                   // with it, so version 4 is the only one with both. Version 5 differs from 4
                   // just by leaving them out.
                   if (s <= 4)
                       f64(91).f64(92).f64(93);
                   f64(31).f64(32).f64(33).f64(34).f64(0.75).flag(true).f64(35);
                   if (s >= 4)
                   {
                       ints({9});
                       list("map<int,BoundaryStats>", 1,
                            [&](std::size_t)
                            {
                                object("stats_pair", 0,
                                       [&]
                                       {
                                           // A map is written as a list of pairs, the integer key
                                           // before its value.
                                           i32(42);
                                           stats();
                                       });
                            });
                   }
                   if (s >= 7)
                   {
                       stats();
                       f64(36);
                       vec2(3, 4);
                   }
                   flag(false);
               });
    }
    void base()
    {
        const unsigned b = v.base;
        object("ProjectData", b,
               [&]
               {
                   text("header");
                   summaryData();
                   // The repeated calls write separate, full copies with equal values. The first
                   // copy of each is longer, since it carries the class information for the types
                   // inside it.
                   constructionLines();
                   constructionLines();
                   areas();
                   areas();
                   areas();
                   simulation();
                   i32(2).flag(false);
                   object("PrintHeader", v.printHeader,
                          [&]
                          {
                              for (int i = 0; i < 6; ++i)
                                  wide(L"line " + std::to_wstring(i));
                          });
                   if (b >= 2)
                       i32(1).i32(2).i32(3);
                   if (b >= 3)
                       i32(4);
                   if (b >= 4)
                       i32(5).i32(6);
                   // Version 3 is tested again because the two integers of version 4 go between
                   // its integer and its vectors. Version 3 stores 4 and then the flags; version 4
                   // stores 4, 5, 6 and then the flags.
                   if (b >= 3)
                   {
                       flags({true, false});
                       // An empty vector still writes its count of 0, so the field takes up space
                       // and the following ones stay in place.
                       doubles({});
                   }
                   if (b >= 4)
                   {
                       doubles({1, 2});
                       doubles({3});
                       doubles({});
                   }
               });
    }

    Options o;
    Versions v;
    std::set<std::string> seen;
    // Only used with tracking on; it counts objects of all classes together, in the order they are
    // written.
    std::uint32_t nextObjectId = 0;
    std::string data;
};

// The temporary Writer gives each call empty state, so equal options give equal bytes on the same
// platform.
inline std::string writeProject(const Options& options = Options())
{
    return Writer(options).project();
}

} // namespace px1_test
