// Conversions between parameter values and Python objects, both directions,
// as tables of cases: what each native type becomes in Python and what comes
// back, the failures with what they leave in the destination, and the
// containers' helpers.

#include "python/PythonConvert.h"

#include "PythonTestSupport.h"
#include "python/PythonLock.h"

#include "math/vec2.h"
#include "math/vec3.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using ci::DescriptorList;
using ci::ParameterMap;
using Veltrin::PyObjectPtr;
using Veltrin::PythonLock;
using ValueList = std::vector<boost::any>;

// A compact, exact description of a native value: the held type and value,
// containers recursively. Two values with the same description are equal for
// every type the conversions produce.
std::string describeValue(const boost::any& value);

std::string describeNumber(double number)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", number);
    return text;
}

std::string describeMap(const ParameterMap& map)
{
    std::string text = "map {";
    const char* separator = "";
    for (const auto& [key, item] : map)
    {
        text += separator + key + ": " + describeValue(item);
        separator = ", ";
    }
    return text + "}";
}

std::string describeValue(const boost::any& value)
{
    if (value.empty())
        return "empty";
    if (const auto* v = boost::any_cast<int>(&value))
        return "int " + std::to_string(*v);
    if (const auto* v = boost::any_cast<long>(&value))
        return "long " + std::to_string(*v);
    if (const auto* v = boost::any_cast<double>(&value))
        return "double " + describeNumber(*v);
    if (const auto* v = boost::any_cast<bool>(&value))
        return *v ? "bool true" : "bool false";
    if (const auto* v = boost::any_cast<std::string>(&value))
        return "string '" + *v + "'";
    if (const auto* v = boost::any_cast<ParameterMap>(&value))
        return describeMap(*v);
    if (const auto* v = boost::any_cast<ValueList>(&value))
    {
        std::string text = "list [";
        const char* separator = "";
        for (const auto& item : *v)
        {
            text += separator + describeValue(item);
            separator = ", ";
        }
        return text + "]";
    }
    if (const auto* v = boost::any_cast<long long>(&value))
        return "long long " + std::to_string(*v);
    if (const auto* v = boost::any_cast<unsigned long long>(&value))
        return "unsigned long long " + std::to_string(*v);
    if (const auto* v = boost::any_cast<signed char>(&value))
        return "signed char " + std::to_string(*v);
    if (const auto* v = boost::any_cast<std::vector<double>>(&value))
    {
        std::string text = "vector<double> [";
        const char* separator = "";
        for (double item : *v)
        {
            text += separator + describeNumber(item);
            separator = ", ";
        }
        return text + "]";
    }
    return std::string("other ") + value.type().name();
}

std::string describeDescriptors(const DescriptorList& descriptors)
{
    std::string text = "descriptors [";
    const char* separator = "";
    for (const auto& map : descriptors)
    {
        text += separator + describeMap(map);
        separator = ", ";
    }
    return text + "]";
}

std::string describeIndices(const std::vector<int>& indices)
{
    std::string text = "indices [";
    const char* separator = "";
    for (int index : indices)
    {
        text += separator + std::to_string(index);
        separator = ", ";
    }
    return text + "]";
}

// Test names from a case's label: letters and digits kept, the rest turned
// into underscores, with the index for uniqueness.
struct CaseName
{
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        std::ostringstream label;
        label << info.param;
        std::string name;
        for (char c : label.str())
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return std::to_string(info.index) + "_" + name.substr(0, 40);
    }
};

// The running interpreter, the module "Veltrin" and a private namespace in
// which the tests build Python objects and check them.
class PythonConvertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Veltrin::test::ensurePythonStarted();
        const PythonLock lock;
        m_module.reset(PyImport_ImportModule("Veltrin"));
        ASSERT_TRUE(m_module) << "the module Veltrin cannot be imported";
        m_namespace.reset(PyDict_New());
        PyObjectPtr builtins(PyImport_ImportModule("builtins"));
        ASSERT_TRUE(builtins);
        ASSERT_EQ(0, PyDict_SetItemString(m_namespace.get(), "__builtins__", builtins.get()));
        ASSERT_EQ(0, PyDict_SetItemString(m_namespace.get(), "Veltrin", m_module.get()));
    }

    void TearDown() override
    {
        const PythonLock lock;
        EXPECT_FALSE(PyErr_Occurred()) << "a test left a Python error pending";
        PyErr_Clear();
    }

    PyObject* module() const { return m_module.get(); }

    // Runs statements in the private namespace.
    void exec(const std::string& source) const
    {
        const PythonLock lock;
        PyObjectPtr result(PyRun_String(source.c_str(), Py_file_input, m_namespace.get(), m_namespace.get()));
        if (!result)
        {
            PyErr_Print();
            ADD_FAILURE() << "Python statements raised: " << source;
        }
    }

    PyObjectPtr eval(const std::string& expression) const
    {
        const PythonLock lock;
        PyObjectPtr result(
            PyRun_String(expression.c_str(), Py_eval_input, m_namespace.get(), m_namespace.get()));
        if (!result)
        {
            PyErr_Print();
            ADD_FAILURE() << "Python expression raised: " << expression;
        }
        return result;
    }

    void bind(const char* name, const PyObjectPtr& object) const
    {
        const PythonLock lock;
        ASSERT_TRUE(object);
        ASSERT_EQ(0, PyDict_SetItemString(m_namespace.get(), name, object.get()));
    }

    // Binds `object` to the name x and evaluates `predicate` on it.
    bool holds(const PyObjectPtr& object, const std::string& predicate) const
    {
        const PythonLock lock;
        if (!object || PyDict_SetItemString(m_namespace.get(), "x", object.get()) != 0)
            return false;
        const PyObjectPtr answer = eval(predicate);
        return answer && PyObject_IsTrue(answer.get()) == 1;
    }

    // The name of the pending Python error's type, which is then cleared; empty
    // when none is pending.
    static std::string takePendingError()
    {
        const PythonLock lock;
        PyObject* const type = PyErr_Occurred();
        if (!type)
            return "";
        std::string name = reinterpret_cast<PyTypeObject*>(type)->tp_name;
        PyErr_Clear();
        return name;
    }

    // A value through Python and back into a boost::any; "!" and the pending
    // error's name when the way back fails.
    std::string roundTrip(const boost::any& value) const
    {
        PyObjectPtr object;
        if (!Veltrin::convert(module(), value, object))
            return "to Python failed: " + takePendingError();
        boost::any back;
        if (!Veltrin::convert(object, back))
            return "!" + takePendingError();
        return describeValue(back);
    }

    // A fresh object that stands for "left as it was".
    PyObjectPtr sentinel() const { return eval("object()"); }

private:
    PyObjectPtr m_module;
    PyObjectPtr m_namespace;
};

// ---------------------------------------------------------------------------
// Native values to Python, and what comes back.

struct ToPythonCase
{
    const char* name;
    boost::any value;
    const char* predicate; // on the Python object x
    const char* back;      // the value converted back, described
};

std::ostream& operator<<(std::ostream& out, const ToPythonCase& c)
{
    return out << c.name;
}

ParameterMap nestedMap()
{
    return ParameterMap{{"outer", ParameterMap{{"inner", ValueList{1.5f, std::string("t")}}}}, {"n", 2}};
}

const ToPythonCase toPythonCases[] = {
    {"float", 1.5f, "type(x) is float and x == 1.5", "double 1.5"},
    {"double", 0.1, "type(x) is float and x == 0.1", "double 0.10000000000000001"},
    {"int", -7, "type(x) is int and x == -7", "int -7"},
    {"int max", INT_MAX, "x == 2**31 - 1", "int 2147483647"},
    {"int min", INT_MIN, "x == -2**31", "int -2147483648"},
    {"unsigned long small", 5ul, "type(x) is int and x == 5", "int 5"},
    {"unsigned long 2**32", 4294967296ul, "x == 2**32", "long 4294967296"},
    {"unsigned long max", ULONG_MAX, "x == 2**64 - 1", "!OverflowError"},
    {"unsigned int max", UINT_MAX, "type(x) is int and x == 2**32 - 1", "long 4294967295"},
    {"long small", 5l, "type(x) is int and x == 5", "int 5"},
    {"long -2**40", -1099511627776l, "x == -2**40", "long -1099511627776"},
    {"long min", LONG_MIN, "x == -2**63", "long -9223372036854775808"},
    {"short", static_cast<short>(-32768), "type(x) is int and x == -32768", "int -32768"},
    {"unsigned short", static_cast<unsigned short>(65535), "type(x) is int and x == 65535", "int 65535"},
    {"char", static_cast<char>(-56), "type(x) is int and x == -56", "int -56"},
    {"char letter", 'A', "x == 65", "int 65"},
    {"unsigned char", static_cast<unsigned char>(200), "type(x) is int and x == 200", "int 200"},
    // 1 + 2**-60 lies within half a double's unit of 1.
    {"long double", 1.0L + 0x1p-60L, "type(x) is float and x == 1.0", "double 1"},
    {"bool true", true, "x is True", "bool true"},
    {"bool false", false, "x is False", "bool false"},
    {"string", std::string("h\xc3\xa9llo"), "type(x) is str and x == 'h\\u00e9llo'", "string 'h\xc3\xa9llo'"},
    {"string cut at NUL", std::string("ab\0cd", 5), "x == 'ab'", "string 'ab'"},
    {"empty string", std::string(), "x == ''", "string ''"},
    {"wstring", std::wstring(L"h\u00e9\u20ac\U0001F600"),
     "type(x) is str and x == 'h\\u00e9\\u20ac\\U0001F600'",
     "string 'h\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80'"},
    // The wide string keeps its whole length; its way back cuts at the NUL.
    {"wstring with NUL", std::wstring(L"a\0b", 3), "x == 'a\\x00b'", "string 'a'"},
    // Texts from damaged files: replaced, never refused.
    {"string not UTF-8", std::string("ok\xff", 3), "x == 'ok\\ufffd'", "string 'ok\xef\xbf\xbd'"},
    {"string with an encoded surrogate", std::string("\xed\xa0\x80!"), "x == '\\ufffd\\ufffd\\ufffd!'",
     "string '\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd!'"},
    {"wide character beyond Unicode", std::wstring(1, static_cast<wchar_t>(0x110000)), "x == '\\ufffd'",
     "string '\xef\xbf\xbd'"},
    {"wide lone surrogate", std::wstring{L'a', static_cast<wchar_t>(0xDC80)},
     "x == 'a\\ufffd' and x.encode('utf-8') == b'a\\xef\\xbf\\xbd'", "string 'a\xef\xbf\xbd'"},
    {"map key not UTF-8", ParameterMap{{"a", 1}, {std::string("ok\xff", 3), 2}},
     "x == {'a': 1, 'ok\\ufffd': 2}", "map {a: int 1, ok\xef\xbf\xbd: int 2}"},
    {"value three levels deep",
     ParameterMap{{"a", ParameterMap{{"b", ValueList{ParameterMap{{"c", std::string("\xc3")}}}}}}},
     "x == {'a': {'b': [{'c': '\\ufffd'}]}}", "map {a: map {b: list [map {c: string '\xef\xbf\xbd'}]}}"},
    {"map", ParameterMap{{"a", 1}, {"b", std::string("x")}}, "type(x) is dict and x == {'a': 1, 'b': 'x'}",
     "map {a: int 1, b: string 'x'}"},
    {"nested map", nestedMap(), "x == {'outer': {'inner': [1.5, 't']}, 'n': 2}",
     "map {n: int 2, outer: map {inner: list [double 1.5, string 't']}}"},
    {"map key cut at NUL", ParameterMap{{std::string("k\0z", 3), 1}}, "x == {'k': 1}", "map {k: int 1}"},
    {"empty map", ParameterMap{}, "type(x) is dict and x == {}", "map {}"},
    {"value list", ValueList{1, 2.5, std::string("s"), true},
     "x == [1, 2.5, 's', True] and type(x[3]) is bool", "list [int 1, double 2.5, string 's', bool true]"},
    {"empty value list", ValueList{}, "type(x) is list and x == []", "list []"},
    {"descriptor list", DescriptorList{{{"a", 1}}, {}}, "x == [{'a': 1}, {}]",
     "list [map {a: int 1}, map {}]"},
    {"vec2 float", ci::math::vec2<float>(1.5f, -2.0f),
     "type(x) is list and x == [1.5, -2.0] and all(type(c) is float for c in x)",
     "list [double 1.5, double -2]"},
    {"vec2 double", ci::math::vec2<double>(0.1, 3.0),
     "type(x) is list and x == [0.1, 3.0] and all(type(c) is float for c in x)",
     "list [double 0.10000000000000001, double 3]"},
    {"vec3 float", ci::math::vec3<float>(1.0f, 2.0f, 0.25f),
     "type(x) is list and x == [1.0, 2.0, 0.25] and all(type(c) is float for c in x)",
     "list [double 1, double 2, double 0.25]"},
    {"vec3 double", ci::math::vec3<double>(-1.0, 0.5, 1e10), "type(x) is list and x == [-1.0, 0.5, 1e10]",
     "list [double -1, double 0.5, double 10000000000]"},
    // Types outside the table travel untouched.
    {"long long", 5ll, "type(x) is Veltrin.AnyHolder", "long long 5"},
    {"unsigned long long", 18446744073709551615ull, "isinstance(x, Veltrin.AnyHolder)",
     "unsigned long long 18446744073709551615"},
    {"signed char", static_cast<signed char>(-3), "isinstance(x, Veltrin.AnyHolder)", "signed char -3"},
    {"vector of double", std::vector<double>{1.0, 2.5}, "isinstance(x, Veltrin.AnyHolder)",
     "vector<double> [1, 2.5]"},
    {"empty value", boost::any(), "isinstance(x, Veltrin.AnyHolder)", "empty"},
    {"holder inside a map", ParameterMap{{"h", 7ll}}, "isinstance(x['h'], Veltrin.AnyHolder)",
     "map {h: long long 7}"},
};

class PythonConvertToPythonTest : public PythonConvertTest, public ::testing::WithParamInterface<ToPythonCase>
{
};

TEST_P(PythonConvertToPythonTest, MakesTheObjectOfTheTableAndComesBackAsStated)
{
    const ToPythonCase& c = GetParam();
    PyObjectPtr object;
    ASSERT_TRUE(Veltrin::convert(module(), c.value, object)) << takePendingError();
    EXPECT_TRUE(holds(object, c.predicate)) << c.predicate;
    EXPECT_EQ(c.back, roundTrip(c.value));
}

INSTANTIATE_TEST_SUITE_P(Table, PythonConvertToPythonTest, ::testing::ValuesIn(toPythonCases), CaseName());

TEST_F(PythonConvertTest, ContainerOverloadsMakeTheSameObjectsAsTheirValues)
{
    const ParameterMap map = nestedMap();
    const ValueList values{1, ValueList{2.5f}, map};
    const DescriptorList descriptors{map, {{"id", std::string("x")}}};

    PyObjectPtr dict, list, descriptorList;
    ASSERT_TRUE(Veltrin::convert(module(), map, dict));
    ASSERT_TRUE(Veltrin::convert(module(), values, list));
    ASSERT_TRUE(Veltrin::convert(module(), descriptors, descriptorList));
    EXPECT_TRUE(holds(dict, "x == {'outer': {'inner': [1.5, 't']}, 'n': 2}"));
    EXPECT_TRUE(holds(list, "x == [1, [2.5], {'outer': {'inner': [1.5, 't']}, 'n': 2}]"));
    EXPECT_TRUE(holds(descriptorList, "x == [{'outer': {'inner': [1.5, 't']}, 'n': 2}, {'id': 'x'}]"));
}

TEST_F(PythonConvertTest, ResultReplacesWhatTheHandleHeld)
{
    PyObjectPtr object = eval("[1]");
    ASSERT_TRUE(Veltrin::convert(module(), boost::any(2), object));
    EXPECT_TRUE(holds(object, "x == 2"));
}

TEST_F(PythonConvertTest, AnyHolderHoldsACopyOfTheNativeValue)
{
    std::vector<double> samples{1.0, 2.0};
    PyObjectPtr holder;
    ASSERT_TRUE(Veltrin::convert(module(), boost::any(samples), holder));
    samples[0] = 99.0;
    boost::any back;
    ASSERT_TRUE(Veltrin::convert(holder, back));
    EXPECT_EQ("vector<double> [1, 2]", describeValue(back));
}

// ---------------------------------------------------------------------------
// Native values that cannot become Python objects.

struct ToPythonFailure
{
    const char* name;
    boost::any value;
    const char* error;
};

std::ostream& operator<<(std::ostream& out, const ToPythonFailure& c)
{
    return out << c.name;
}

// Deeper than the interpreter's recursion limit (1000 by default).
boost::any deeplyNested(bool map)
{
    boost::any value = 1;
    for (int depth = 0; depth < 1100; ++depth)
        value = map ? boost::any(ParameterMap{{"d", value}}) : boost::any(ValueList{value});
    return value;
}

const ToPythonFailure toPythonFailures[] = {
    {"map nested deeper than the recursion limit", deeplyNested(true), "RecursionError"},
    {"list nested deeper than the recursion limit", deeplyNested(false), "RecursionError"},
};

class PythonConvertToPythonFailureTest : public PythonConvertTest,
                                         public ::testing::WithParamInterface<ToPythonFailure>
{
};

TEST_P(PythonConvertToPythonFailureTest, FailsWithTheErrorPendingAndTheResultUnchanged)
{
    const ToPythonFailure& c = GetParam();
    const PythonLock lock;
    const PyObjectPtr before = sentinel();
    PyObjectPtr result = before;
    EXPECT_FALSE(Veltrin::convert(module(), c.value, result));
    EXPECT_EQ(c.error, takePendingError());
    EXPECT_EQ(before.get(), result.get());
}

INSTANTIATE_TEST_SUITE_P(Table, PythonConvertToPythonFailureTest, ::testing::ValuesIn(toPythonFailures),
                         CaseName());

TEST_F(PythonConvertTest, ContainerOverloadsFailAsAWholeAndLeaveTheResult)
{
    const ParameterMap map{{"ok", 1}, {"bad", ValueList{deeplyNested(true)}}};
    const PythonLock lock;
    const PyObjectPtr before = sentinel();
    PyObjectPtr result = before;

    EXPECT_FALSE(Veltrin::convert(module(), map, result));
    EXPECT_EQ("RecursionError", takePendingError());
    EXPECT_FALSE(Veltrin::convert(module(), ValueList{boost::any(map)}, result));
    EXPECT_EQ("RecursionError", takePendingError());
    EXPECT_FALSE(Veltrin::convert(module(), DescriptorList{{}, map}, result));
    EXPECT_EQ("RecursionError", takePendingError());
    EXPECT_EQ(before.get(), result.get());
}

// ---------------------------------------------------------------------------
// Python objects to a boost::any.

struct FromPythonCase
{
    const char* expression;
    const char* value; // described
};

std::ostream& operator<<(std::ostream& out, const FromPythonCase& c)
{
    return out << c.expression;
}

const FromPythonCase fromPythonCases[] = {
    {"1.0", "double 1"},
    {"-0.25", "double -0.25"},
    {"float('inf')", "double inf"},
    {"type('F', (float,), {})(2.5)", "double 2.5"},
    {"True", "bool true"},
    {"False", "bool false"},
    {"1", "int 1"},
    {"0", "int 0"},
    {"2**31 - 1", "int 2147483647"},
    {"-2**31", "int -2147483648"},
    {"2**31", "long 2147483648"},
    {"-2**31 - 1", "long -2147483649"},
    {"2**63 - 1", "long 9223372036854775807"},
    {"-2**63", "long -9223372036854775808"},
    {"type('I', (int,), {})(3)", "int 3"},
    {"'h\\u00e9'", "string 'h\xc3\xa9'"},
    {"'ab\\x00cd'", "string 'ab'"},
    {"''", "string ''"},
    {"type('S', (str,), {})('sub')", "string 'sub'"},
    {"{}", "map {}"},
    {"{'a': 1, 'b': [1, 2.5], 'c': {'d': True}}",
     "map {a: int 1, b: list [int 1, double 2.5], c: map {d: bool true}}"},
    {"{'k\\x00x': 1, 'k\\x00y': 2}", "map {k: int 2}"},
    {"type('D', (dict,), {})(a=1)", "map {a: int 1}"},
    {"[]", "list []"},
    {"[1, 2.5]", "list [int 1, double 2.5]"},
    {"[[[1]]]", "list [list [list [int 1]]]"},
    {"type('L', (list,), {})([1])", "list [int 1]"},
};

class PythonConvertFromPythonTest : public PythonConvertTest,
                                    public ::testing::WithParamInterface<FromPythonCase>
{
};

TEST_P(PythonConvertFromPythonTest, ReplacesTheDestinationWithTheValueOfTheTable)
{
    const FromPythonCase& c = GetParam();
    const PyObjectPtr object = eval(c.expression);
    ASSERT_TRUE(object);
    boost::any value = std::string("previous");
    ASSERT_TRUE(Veltrin::convert(object, value)) << takePendingError();
    EXPECT_EQ(c.value, describeValue(value));
}

INSTANTIATE_TEST_SUITE_P(Table, PythonConvertFromPythonTest, ::testing::ValuesIn(fromPythonCases),
                         CaseName());

// ---------------------------------------------------------------------------
// Python objects that do not convert, and what they leave in a boost::any.

struct FromPythonFailure
{
    const char* name;
    const char* expression;
    const char* error; // the pending error's type, or empty
    const char* left;  // the destination afterwards, described
};

std::ostream& operator<<(std::ostream& out, const FromPythonFailure& c)
{
    return out << c.name;
}

const FromPythonFailure fromPythonFailures[] = {
    {"None", "None", "", "int 42"},
    {"tuple", "(1, 2)", "", "int 42"},
    {"bytes", "b'ab'", "", "int 42"},
    {"set", "{1, 2}", "", "int 42"},
    {"other object", "object()", "", "int 42"},
    {"2**63", "2**63", "OverflowError", "int 42"},
    {"-2**63 - 1", "-2**63 - 1", "OverflowError", "int 42"},
    {"huge int", "10**400", "OverflowError", "int 42"},
    {"lone surrogate", "'\\ud800'", "UnicodeEncodeError", "int 42"},
    {"uninitialised holder", "Veltrin.AnyHolder.__new__(Veltrin.AnyHolder)", "RuntimeError", "int 42"},
    // A dict or list that fails inside leaves its empty container.
    {"key not str", "{'a': 1, 1: 2}", "TypeError", "map {}"},
    {"key lone surrogate", "{'\\ud800': 1}", "UnicodeEncodeError", "map {}"},
    {"value None", "{'a': None}", "", "map {}"},
    {"value three levels deep", "{'a': {'b': [{'c': None}]}}", "", "map {}"},
    {"overflow three levels deep", "{'a': [{'b': [2**64]}]}", "OverflowError", "map {}"},
    {"list element tuple", "[1, ()]", "", "list []"},
    {"list containing itself", "(lambda l: (l.append(l), l)[1])([])", "RecursionError", "list []"},
    {"dict containing itself", "(lambda d: (d.update(d=d), d)[1])({})", "RecursionError", "map {}"},
};

class PythonConvertFromPythonFailureTest : public PythonConvertTest,
                                           public ::testing::WithParamInterface<FromPythonFailure>
{
};

TEST_P(PythonConvertFromPythonFailureTest, FailsAndLeavesTheDestinationAsStated)
{
    const FromPythonFailure& c = GetParam();
    const PyObjectPtr object = eval(c.expression);
    ASSERT_TRUE(object);
    boost::any value = 42;
    EXPECT_FALSE(Veltrin::convert(object, value));
    EXPECT_EQ(c.error, takePendingError());
    EXPECT_EQ(c.left, describeValue(value));
}

INSTANTIATE_TEST_SUITE_P(Table, PythonConvertFromPythonFailureTest, ::testing::ValuesIn(fromPythonFailures),
                         CaseName());

TEST_F(PythonConvertTest, NullObjectDoesNotConvert)
{
    boost::any value = 42;
    ParameterMap map{{"a", 1}};
    EXPECT_FALSE(Veltrin::convert(PyObjectPtr(), value));
    EXPECT_FALSE(Veltrin::convert(PyObjectPtr(), map));
    EXPECT_EQ("int 42", describeValue(value));
    EXPECT_EQ("map {a: int 1}", describeMap(map));
}

TEST_F(PythonConvertTest, PythonObjectsAreNotChangedByTheirConversion)
{
    exec("source = {'a': [1, 2.5, 'x', True, {'b': {}}], 'k\\x00cut': 3}\n"
         "copy = {'a': [1, 2.5, 'x', True, {'b': {}}], 'k\\x00cut': 3}\n");
    const PyObjectPtr source = eval("source");
    boost::any value;
    ParameterMap map;
    ASSERT_TRUE(Veltrin::convert(source, value));
    ASSERT_TRUE(Veltrin::convert(source, map));
    EXPECT_TRUE(holds(source, "x == copy"));
}

// ---------------------------------------------------------------------------
// Container destinations: built aside, replacing the whole content only on
// success.

struct ContainerCase
{
    const char* expression;
    bool converts;
    const char* error; // pending after a failure, or empty
    const char* left;  // the destination afterwards, described
};

std::ostream& operator<<(std::ostream& out, const ContainerCase& c)
{
    return out << c.expression;
}

const ContainerCase mapCases[] = {
    // Keys of the previous content do not survive.
    {"{'b': 2.5, 'c': 'x'}", true, "", "map {b: double 2.5, c: string 'x'}"},
    {"{}", true, "", "map {}"},
    {"{'x': {'y': {'z': [1, 2.0]}}}", true, "", "map {x: map {y: map {z: list [int 1, double 2]}}}"},
    {"[('a', 1)]", false, "", "map {a: int 1, b: int 2}"},
    {"None", false, "", "map {a: int 1, b: int 2}"},
    {"{1: 2}", false, "TypeError", "map {a: int 1, b: int 2}"},
    {"{'a': 5, 'b': {'c': {'d': b'bytes'}}}", false, "", "map {a: int 1, b: int 2}"},
    {"{'a': 2**64}", false, "OverflowError", "map {a: int 1, b: int 2}"},
};

class PythonConvertToMapTest : public PythonConvertTest, public ::testing::WithParamInterface<ContainerCase>
{
};

TEST_P(PythonConvertToMapTest, ReplacesTheMapOnlyOnSuccess)
{
    const ContainerCase& c = GetParam();
    ParameterMap map{{"a", 1}, {"b", 2}};
    EXPECT_EQ(c.converts, Veltrin::convert(eval(c.expression), map));
    EXPECT_EQ(c.error, takePendingError());
    EXPECT_EQ(c.left, describeMap(map));
}

INSTANTIATE_TEST_SUITE_P(Table, PythonConvertToMapTest, ::testing::ValuesIn(mapCases), CaseName());

const ContainerCase valueListCases[] = {
    {"[1, 2.5, 'x', True]", true, "", "list [int 1, double 2.5, string 'x', bool true]"},
    {"[]", true, "", "list []"},
    {"(1, 2)", false, "", "list [string 'old']"},
    {"{'a': 1}", false, "", "list [string 'old']"},
    {"[1, [2, [3, None]]]", false, "", "list [string 'old']"},
    {"[1, '\\udc80']", false, "UnicodeEncodeError", "list [string 'old']"},
};

class PythonConvertToValueListTest : public PythonConvertTest,
                                     public ::testing::WithParamInterface<ContainerCase>
{
};

TEST_P(PythonConvertToValueListTest, ReplacesTheListOnlyOnSuccess)
{
    const ContainerCase& c = GetParam();
    boost::any list = ValueList{std::string("old")};
    EXPECT_EQ(c.converts, Veltrin::convert(eval(c.expression), *boost::any_cast<ValueList>(&list)));
    EXPECT_EQ(c.error, takePendingError());
    EXPECT_EQ(c.left, describeValue(list));
}

INSTANTIATE_TEST_SUITE_P(Table, PythonConvertToValueListTest, ::testing::ValuesIn(valueListCases),
                         CaseName());

const ContainerCase descriptorListCases[] = {
    {"[{'a': 1}, {}]", true, "", "descriptors [map {a: int 1}, map {}]"},
    {"[]", true, "", "descriptors []"},
    {"[{'a': 1}, 1]", false, "", "descriptors [map {old: bool true}]"},
    {"[{'a': 1}, [{}]]", false, "", "descriptors [map {old: bool true}]"},
    {"({'a': 1},)", false, "", "descriptors [map {old: bool true}]"},
    {"[{'a': {'b': {'c': None}}}]", false, "", "descriptors [map {old: bool true}]"},
};

class PythonConvertToDescriptorListTest : public PythonConvertTest,
                                          public ::testing::WithParamInterface<ContainerCase>
{
};

TEST_P(PythonConvertToDescriptorListTest, AcceptsOnlyAListOfDicts)
{
    const ContainerCase& c = GetParam();
    DescriptorList descriptors{{{"old", true}}};
    EXPECT_EQ(c.converts, Veltrin::convert(eval(c.expression), descriptors));
    EXPECT_EQ(c.error, takePendingError());
    EXPECT_EQ(c.left, describeDescriptors(descriptors));
}

INSTANTIATE_TEST_SUITE_P(Table, PythonConvertToDescriptorListTest, ::testing::ValuesIn(descriptorListCases),
                         CaseName());

const ContainerCase indexListCases[] = {
    {"[1, 2, 3]", true, "", "indices [1, 2, 3]"},
    {"[]", true, "", "indices []"},
    {"[-2**31, 2**31 - 1]", true, "", "indices [-2147483648, 2147483647]"},
    {"[type('I', (int,), {})(4)]", true, "", "indices [4]"},
    {"[1, 2.0]", false, "", "indices [7]"},
    {"[1, True]", false, "", "indices [7]"},
    {"[True]", false, "", "indices [7]"},
    {"[1, '2']", false, "", "indices [7]"},
    // Beyond int the index would be cut: refused, not truncated.
    {"[1, 2**31]", false, "", "indices [7]"},
    {"[2**63]", false, "OverflowError", "indices [7]"},
    {"(1, 2)", false, "", "indices [7]"},
};

class PythonConvertToIndexListTest : public PythonConvertTest,
                                     public ::testing::WithParamInterface<ContainerCase>
{
};

TEST_P(PythonConvertToIndexListTest, AcceptsOnlyAListOfIntegers)
{
    const ContainerCase& c = GetParam();
    std::vector<int> indices{7};
    EXPECT_EQ(c.converts, Veltrin::convert(eval(c.expression), indices));
    EXPECT_EQ(c.error, takePendingError());
    EXPECT_EQ(c.left, describeIndices(indices));
}

INSTANTIATE_TEST_SUITE_P(Table, PythonConvertToIndexListTest, ::testing::ValuesIn(indexListCases),
                         CaseName());

// ---------------------------------------------------------------------------
// Round trips of whole structures.

TEST_F(PythonConvertTest, DescriptorListsKeepTheirStructureBothWays)
{
    const DescriptorList descriptors{
        {{"bind", std::string("t")}, {"default", 20.0}, {"range", ValueList{0, 1}}},
        {{"bind", std::string("rh")}, {"visible", false}}};
    PyObjectPtr list;
    ASSERT_TRUE(Veltrin::convert(module(), descriptors, list));
    DescriptorList back;
    ASSERT_TRUE(Veltrin::convert(list, back));
    EXPECT_EQ(describeDescriptors(descriptors), describeDescriptors(back));
}

TEST_F(PythonConvertTest, PythonStructuresSurviveTheWayThroughNativeValues)
{
    const char* const expressions[] = {
        "{'a': [1, 2.5, 'x', True, {'b': {}}], 'n': -2**40}",
        "[[], {}, '', 0, 0.0, False]",
        "{'h\\u00e9': ['\\u20ac']}",
    };
    for (const char* expression : expressions)
    {
        const PyObjectPtr original = eval(expression);
        boost::any value;
        ASSERT_TRUE(Veltrin::convert(original, value)) << expression;
        PyObjectPtr back;
        ASSERT_TRUE(Veltrin::convert(module(), value, back)) << expression;
        exec("expected = " + std::string(expression));
        EXPECT_TRUE(holds(back, "x == expected and repr(x) == repr(expected)")) << expression;
    }
}

TEST_F(PythonConvertTest, HolderReadsItsOwnValueWhateverGetHoldAnswers)
{
    PyObjectPtr mine, other;
    ASSERT_TRUE(Veltrin::convert(module(), boost::any(1ll), mine));
    ASSERT_TRUE(Veltrin::convert(module(), boost::any(2ll), other));
    bind("mine", mine);
    bind("other", other);
    exec("class Forged(Veltrin.AnyHolder):\n"
         "    def GetHold(self):\n"
         "        return other.GetHold()\n"
         "forged = Forged(mine.GetHold())\n");
    boost::any value;
    ASSERT_TRUE(Veltrin::convert(eval("forged"), value)) << takePendingError();
    EXPECT_EQ("long long 1", describeValue(value));
}

// ---------------------------------------------------------------------------
// The companions that merge Python containers.

struct MergeCase
{
    const char* setup;    // defines a and b
    const char* expected; // a afterwards
};

std::ostream& operator<<(std::ostream& out, const MergeCase& c)
{
    return out << c.setup;
}

const MergeCase appendCases[] = {
    {"a = [1, 2]; b = [3, 'x']", "a == [1, 2, 3, 'x'] and b == [3, 'x']"},
    {"a = []; b = []", "a == []"},
    {"a = [1, 2]; b = a", "a == [1, 2, 1, 2]"},
    {"a = [1]; b = (2, 3)", "a == [1]"},
    {"a = (1,); b = [2]", "a == (1,)"},
};

class PythonListAppendListTest : public PythonConvertTest, public ::testing::WithParamInterface<MergeCase>
{
};

TEST_P(PythonListAppendListTest, AppendsTheOtherListsItemsInOrder)
{
    exec(GetParam().setup);
    Veltrin::PyList_AppendList(eval("a"), eval("b"));
    EXPECT_EQ("", takePendingError());
    EXPECT_TRUE(holds(eval("a"), GetParam().expected)) << GetParam().expected;
}

INSTANTIATE_TEST_SUITE_P(Table, PythonListAppendListTest, ::testing::ValuesIn(appendCases), CaseName());

const MergeCase insertCases[] = {
    {"a = {'a': 1, 'b': 2}; b = {'b': 3, 'c': 4}", "a == {'a': 1, 'b': 3, 'c': 4} and b == {'b': 3, 'c': 4}"},
    {"a = {}; b = {1: None}", "a == {1: None}"},
    {"a = {'a': 1}; b = a", "a == {'a': 1}"},
    {"a = {'a': 1}; b = [('b', 2)]", "a == {'a': 1}"},
    {"a = [1]; b = {'b': 2}", "a == [1]"},
};

class PythonDictInsertDictTest : public PythonConvertTest, public ::testing::WithParamInterface<MergeCase>
{
};

TEST_P(PythonDictInsertDictTest, SetsEveryKeyOfTheOtherDict)
{
    exec(GetParam().setup);
    Veltrin::PyDict_InsertDict(eval("a"), eval("b"));
    EXPECT_EQ("", takePendingError());
    EXPECT_TRUE(holds(eval("a"), GetParam().expected)) << GetParam().expected;
}

INSTANTIATE_TEST_SUITE_P(Table, PythonDictInsertDictTest, ::testing::ValuesIn(insertCases), CaseName());

// ---------------------------------------------------------------------------
// The interpreter lock: the conversions take it themselves.

TEST_F(PythonConvertTest, ConvertsOnThreadsThatDoNotHoldTheLock)
{
    const ParameterMap map = nestedMap();
    const std::string expected = "map {n: int 2, outer: map {inner: list [double 1.5, string 't']}}";
    std::atomic<int> failures{0};
    auto work = [&]
    {
        for (int i = 0; i < 300; ++i)
        {
            PyObjectPtr dict;
            ParameterMap back;
            if (!Veltrin::convert(module(), map, dict) || !Veltrin::convert(dict, back) ||
                describeMap(back) != expected)
                ++failures;
        }
    };
    std::thread first(work), second(work);
    first.join();
    second.join();
    EXPECT_EQ(0, failures.load());
}

} // namespace
