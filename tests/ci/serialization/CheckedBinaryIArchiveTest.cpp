// The checked binary input archive reads what Boost's binary archive writes,
// and refuses damaged class, object and tracking records, stored lengths and
// counts that Boost 1.74 would act on blindly.

#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include "LargestAllocation.h"

#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <cstring>
#include <list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "../../lib_core/BoostLeakPause.h"

namespace checked_binary_iarchive_test
{

using graph2d_test::BoostLeakPause;

struct Leaf
{
    int value = 0;
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/) { ar& value; }
};

struct Other
{
    double x = 0;
    std::vector<int> items;
    std::vector<bool> flags;
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& x& items& flags;
    }
};

struct Base
{
    virtual ~Base() = default;
    int id = 0;
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/) { ar& id; }
};

struct Derived : Base
{
    std::string name;
    std::list<double> values;
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& boost::serialization::base_object<Base>(*this) & name& values;
    }
};

// The pointer records come last, the second pointer to the leaf last of all.
struct Holder
{
    std::string title;
    boost::shared_ptr<Leaf> first;
    boost::shared_ptr<Other> other;
    boost::shared_ptr<Base> derived;
    boost::shared_ptr<Leaf> again;
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& title& first& other& derived& again;
    }
};

// Two raw pointers: saved to one leaf, read back as a leaf and an Other.
template <class Second> struct TwoPointers
{
    Leaf* first = nullptr;
    Second* second = nullptr;
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& first& second;
    }
};

// A polymorphic hierarchy apart from Base's.
struct UnrelatedBase
{
    virtual ~UnrelatedBase() = default;
    template <class Archive> void serialize(Archive& /*ar*/, const unsigned int /*version*/) {}
};

struct Unrelated : UnrelatedBase
{
    std::string text;
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& boost::serialization::base_object<UnrelatedBase>(*this) & text;
    }
};

template <class T> struct OnePointer
{
    T* pointer = nullptr;
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/) { ar& pointer; }
};

} // namespace checked_binary_iarchive_test

BOOST_CLASS_EXPORT_GUID(checked_binary_iarchive_test::Derived, "checked_binary_iarchive_test_derived")
BOOST_CLASS_EXPORT_GUID(checked_binary_iarchive_test::Unrelated, "checked_binary_iarchive_test_unrelated")

namespace checked_binary_iarchive_test
{

Holder sampleHolder()
{
    Holder holder;
    holder.title = "section";
    holder.first = boost::make_shared<Leaf>();
    holder.first->value = 7;
    holder.other = boost::make_shared<Other>();
    holder.other->x = 2.5;
    holder.other->items = {1, 2, 3};
    holder.other->flags = {true, false, true, true};
    auto derived = boost::make_shared<Derived>();
    derived->id = 4;
    derived->name = "derived";
    derived->values = {0.5, 1.5};
    holder.derived = derived;
    holder.again = holder.first;
    return holder;
}

std::string save(const Holder& holder)
{
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << holder;
    }
    return out.str();
}

template <class Archive> Holder load(const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    Archive archive(in);
    Holder holder;
    archive >> holder;
    return holder;
}

void expectSample(const Holder& holder)
{
    EXPECT_EQ(holder.title, "section");
    ASSERT_TRUE(holder.first && holder.other && holder.derived);
    EXPECT_EQ(holder.first->value, 7);
    EXPECT_EQ(holder.again, holder.first) << "one leaf, stored once";
    EXPECT_EQ(holder.other->x, 2.5);
    EXPECT_EQ(holder.other->items, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(holder.other->flags, (std::vector<bool>{true, false, true, true}));
    const auto* derived = dynamic_cast<const Derived*>(holder.derived.get());
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->id, 4);
    EXPECT_EQ(derived->name, "derived");
    EXPECT_EQ(derived->values, (std::list<double>{0.5, 1.5}));
}

// Loads damaged bytes; returns an empty string when the outcome is a clean
// one: a refusal with the expected exceptions, or an object that holds
// pointers of the declared types.
std::string tryLoad(const std::string& bytes)
{
    const BoostLeakPause pause;
    try
    {
        const Holder holder = load<ci::serialization::CheckedBinaryIArchive>(bytes);
        // Touch what was read, so that the sanitizers see any object of the wrong type.
        volatile unsigned touched = 0;
        if (holder.first)
            touched = touched + static_cast<unsigned>(holder.first->value);
        if (holder.again)
            touched = touched + static_cast<unsigned>(holder.again->value);
        if (holder.other)
            touched = touched + static_cast<unsigned>(holder.other->items.size());
        if (holder.derived)
            touched = touched + static_cast<unsigned>(holder.derived->id);
        return "";
    }
    catch (const std::exception& e)
    {
        // One failure path: the plain runtime error with one of the two texts.
        const std::string text = e.what();
        if (typeid(e) == typeid(std::runtime_error) &&
            (text == "Unsupported file format" || text == "Obsolete software"))
            return "";
        return std::string("unexpected exception (") + typeid(e).name() + "): " + text;
    }
}

void overwrite(std::string& bytes, std::size_t at, const void* value, std::size_t size)
{
    std::memcpy(&bytes[at], value, size);
}

TEST(CheckedBinaryIArchiveTest, ReadsWhatBoostsArchiveReads)
{
    const std::string bytes = save(sampleHolder());
    expectSample(load<boost::archive::binary_iarchive>(bytes));
    expectSample(load<ci::serialization::CheckedBinaryIArchive>(bytes));
}

TEST(CheckedBinaryIArchiveTest, DamagedPointerRecordsAreRefused)
{
    const std::string bytes = save(sampleHolder());
    // The last record is the second pointer to the leaf: its class id, then
    // the object id of the leaf (the first object the archive numbered).
    const std::size_t objectAt = bytes.size() - 4;
    const std::size_t classAt = objectAt - 2;
    std::uint32_t storedObject = 1;
    std::memcpy(&storedObject, &bytes[objectAt], 4);
    ASSERT_EQ(storedObject, 0u);

    struct Case
    {
        const char* what;
        std::size_t at;
        std::int64_t value;
        std::size_t size;
    };
    const Case cases[] = {
        {"a class id past every class read", classAt, 0x7000, 2},
        {"a negative class id other than null", classAt, -5, 2},
        {"an object id naming the object of another class", objectAt, 1, 4},
        {"an object id naming an object of a derived class", objectAt, 2, 4},
        {"an object id naming a base part read in place", objectAt, 3, 4},
    };
    for (const Case& c : cases)
    {
        std::string damaged = bytes;
        overwrite(damaged, c.at, &c.value, c.size);
        const BoostLeakPause pause;
        EXPECT_THROW(load<ci::serialization::CheckedBinaryIArchive>(damaged), std::runtime_error) << c.what;
    }
}

TEST(CheckedBinaryIArchiveTest, AReferenceToAnObjectOfAnotherTypeLeavesThePointerAsItWas)
{
    // Boost sets a pointer that refers to an object read before to the
    // object's address and only then checks its type; an owner cleaning up
    // after the failure (a shared pointer's counter, say) would then use the
    // object as if it were of the declared type.
    Leaf leaf;
    leaf.value = 3;
    TwoPointers<Leaf> saved;
    saved.first = &leaf;
    saved.second = &leaf;
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << saved;
    }

    std::istringstream in(out.str(), std::ios::binary);
    TwoPointers<Other> loaded;
    try
    {
        const BoostLeakPause pause;
        ci::serialization::CheckedBinaryIArchive archive(in);
        archive >> loaded;
        ADD_FAILURE() << "a leaf read as an Other";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Unsupported file format");
    }
    ASSERT_NE(loaded.first, nullptr);
    EXPECT_EQ(loaded.first->value, 3);
    EXPECT_EQ(loaded.second, nullptr) << "the refused pointer is not set";
    delete loaded.first;
}

template <class T> std::string savePointer(T* pointer)
{
    OnePointer<T> saved;
    saved.pointer = pointer;
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << saved;
    }
    return out.str();
}

TEST(CheckedBinaryIArchiveTest, APointerWhoseRecordFailsIsLeftAsItWas)
{
    // Boost sets the pointer it loads as soon as it has made the object, and
    // checks the object's class against the pointer's type only after reading
    // its body; an owner cleaning up after a failure would use what it points
    // to. The pointer keeps its value until its record is complete.
    Unrelated unrelated;
    unrelated.text = "not a base";
    Derived derived;
    derived.name = "derived, cut short";
    derived.values = {1.0, 2.0, 3.0};
    const std::string whole = savePointer<Base>(&derived);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        // Stored through its own base, with its class name.
        {"an object of a class not derived from the pointer's type", savePointer<UnrelatedBase>(&unrelated)},
        {"an object whose record is cut short", whole.substr(0, whole.size() - 10)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Derived kept;
        OnePointer<Base> loaded;
        loaded.pointer = &kept;
        std::istringstream in(c.bytes, std::ios::binary);
        try
        {
            const BoostLeakPause pause;
            ci::serialization::CheckedBinaryIArchive archive(in);
            archive >> loaded;
            ADD_FAILURE() << "the damaged record loaded";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Unsupported file format");
        }
        EXPECT_EQ(loaded.pointer, &kept);
    }

    // The same records, whole and of the right class, still load.
    std::istringstream in(whole, std::ios::binary);
    ci::serialization::CheckedBinaryIArchive archive(in);
    OnePointer<Base> loaded;
    archive >> loaded;
    const auto* back = dynamic_cast<const Derived*>(loaded.pointer);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->values, derived.values);
    delete loaded.pointer;
}

TEST(CheckedBinaryIArchiveTest, HugeStoredLengthsTakeNoMemory)
{
    // The stored length of the title, then the stored count of the items.
    const std::string bytes = save(sampleHolder());
    const std::uint64_t huge = std::uint64_t(1) << 60;
    const std::size_t lengthAt = bytes.find(std::string("\x07\0\0\0\0\0\0\0section", 15));
    ASSERT_NE(lengthAt, std::string::npos);
    std::string damaged = bytes;
    overwrite(damaged, lengthAt, &huge, 8);
    EXPECT_EQ(tryLoad(damaged), "");

    const std::string items = std::string("\x03\0\0\0\0\0\0\0", 8);
    const std::size_t countAt = bytes.find(items);
    ASSERT_NE(countAt, std::string::npos);
    damaged = bytes;
    overwrite(damaged, countAt, &huge, 8);
    EXPECT_EQ(tryLoad(damaged), "");
}

// A list of flags is stored as its count and a byte per flag; Boost's own
// loader makes room for the stored count before it reads a flag.
TEST(CheckedBinaryIArchiveTest, FlagListsTakeNoMemoryForTheirStoredCount)
{
    const std::string bytes = save(sampleHolder());
    const std::size_t countAt = bytes.find(std::string("\x04\0\0\0\0\0\0\0\x01\x00\x01\x01", 12));
    ASSERT_NE(countAt, std::string::npos);
    struct Case
    {
        const char* what;
        std::uint64_t count;
        std::size_t flagAt;
        char flag;
    };
    const Case cases[] = {
        {"a count of 2^34", std::uint64_t(1) << 34, 0, 0},
        {"a count of 2^63", std::uint64_t(1) << 63, 0, 0},
        {"a flag that is neither 0 nor 1", 4, 2, 2},
    };
    for (const Case& c : cases)
    {
        std::string damaged = bytes;
        overwrite(damaged, countAt, &c.count, 8);
        if (c.flagAt > 0)
            damaged[countAt + 8 + c.flagAt] = c.flag;
        std::string outcome = "loaded";
        std::size_t largest = 0;
        {
            const BoostLeakPause pause;
            const ci::test::LargestAllocation probe;
            try
            {
                load<ci::serialization::CheckedBinaryIArchive>(damaged);
            }
            catch (const std::runtime_error& e)
            {
                outcome = e.what();
            }
            largest = probe.bytes();
        }
        EXPECT_EQ(outcome, "Unsupported file format") << c.what;
        EXPECT_LT(largest, 4096u) << c.what;
    }
}

TEST(CheckedBinaryIArchiveTest, EveryDamagedByteFailsCleanly)
{
    const std::string bytes = save(sampleHolder());
    const unsigned char replacements[] = {0x00, 0xff, 0x7f, 0x80, 0x01};
    for (std::size_t at = 0; at < bytes.size(); ++at)
    {
        for (int bit = 0; bit < 8; ++bit)
        {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
            EXPECT_EQ(tryLoad(damaged), "") << "bit " << bit << " of byte " << at;
        }
        for (unsigned char value : replacements)
        {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(value);
            EXPECT_EQ(tryLoad(damaged), "") << "byte " << at << " set to " << int(value);
        }
    }
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_EQ(tryLoad(bytes.substr(0, length)), "") << "cut at " << length;
}

// A header that ends right after the signature is damage, not a newer archive
// (Boost would read the missing library version as -1).
TEST(CheckedBinaryIArchiveTest, AHeaderCutAfterTheSignatureIsAFormatError)
{
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out);
    }
    const std::string signature = "serialization::archive";
    const std::string bytes = out.str();
    const std::string cut = bytes.substr(0, bytes.find(signature) + signature.size());
    std::istringstream in(cut);
    std::string outcome = "opened";
    try
    {
        ci::serialization::CheckedBinaryIArchive archive(in);
    }
    catch (const std::exception& e)
    {
        outcome = typeid(e) == typeid(std::runtime_error) ? e.what() : typeid(e).name();
    }
    EXPECT_EQ(outcome, "Unsupported file format");

    // A whole header still opens, from any position of the stream.
    std::istringstream whole("prefix" + bytes);
    whole.seekg(6);
    EXPECT_NO_THROW(ci::serialization::CheckedBinaryIArchive archive(whole));
}

// Loaders that read a stored form by hand, outside any record, fail the same way.
TEST(CheckedBinaryIArchiveTest, HandReadFormsEndInTheSameError)
{
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out);
    }
    const std::string header = out.str();
    const std::string shortText = header + std::string("\x05\0\0\0\0\0\0\0ab", 10);
    for (const std::string& bytes : {header, shortText})
    {
        std::istringstream in(bytes);
        ci::serialization::CheckedBinaryIArchive archive(in);
        std::string text = "kept";
        std::string outcome = "loaded";
        try
        {
            ci::serialization::loadCheckedString(archive, "text", text);
        }
        catch (const std::exception& e)
        {
            outcome = typeid(e) == typeid(std::runtime_error) ? e.what() : typeid(e).name();
        }
        EXPECT_EQ(outcome, "Unsupported file format");
        EXPECT_EQ(text, "kept");
    }
}

} // namespace checked_binary_iarchive_test
