#pragma once

// What a Boost input archive knows about the classes and objects it has read,
// kept in step with the archive so that every class id, class name and object
// id read from a file can be checked before the archive acts on it.
//
// Boost 1.74 trusts these ids: a class id past the classes it knows indexes
// past the end of its class table, an unknown class name whose class has no
// loader is dereferenced as null, and an object id in a pointer record hands
// back whatever object has that number, of whatever type, even one whose
// memory is not constructed yet because its construction data (read before
// its body) is still being read. The tracker follows
// the same rules Boost follows when it registers classes and numbers objects,
// and refuses the ids Boost would misuse with "Unsupported file format".
//
// One tracker belongs to one archive and is used from the thread reading it.

#include <boost/archive/detail/basic_iserializer.hpp>
#include <boost/archive/detail/basic_pointer_iserializer.hpp>
#include <boost/serialization/extended_type_info.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace ci::serialization
{

class ArchiveRecordTracker
{
public:
    using ISerializer = boost::archive::detail::basic_iserializer;
    using PointerISerializer = boost::archive::detail::basic_pointer_iserializer;
    using Finder = const PointerISerializer* (*)(const boost::serialization::extended_type_info&);

    explicit ArchiveRecordTracker(unsigned int archiveFlags);

    // The archive registers a class without reading anything.
    void registerClass(const ISerializer& serializer);

    // The archive starts reading an object in place; false when it will read
    // it as the object a pointer record has just created (no header follows).
    void beginObject(const ISerializer& serializer);
    // The archive starts reading a pointer record whose declared type has the
    // given loader (null for an abstract type).
    void beginPointer(const PointerISerializer* declared, Finder finder);
    // The record begun last is complete (or abandoned by an exception).
    void endRecord();

    // Values read from the record headers, checked before the archive uses them.
    void checkClassID(int classID);
    void checkClassName(const char* name);
    void checkTracking(bool tracking);
    void checkVersion();
    void checkObjectID(std::uint32_t objectID);

private:
    enum class Step
    {
        ClassID,
        ClassName,
        Tracking,
        Version,
        ObjectID,
        Body
    };
    struct ClassEntry
    {
        const ISerializer* serializer;
        const PointerISerializer* pointerSerializer;
        bool initialized;
        bool tracking;
    };
    struct ObjectEntry
    {
        int classID;
        bool createdByPointer;
        // False while a pointer record reads the construction data of the
        // object it created: until then the object is raw memory.
        bool constructed;
    };
    struct Record
    {
        bool pointer;
        const PointerISerializer* declared;
        Finder finder;
        int classID;
        Step step;
        // The pending-object state the record found, restored when it ends.
        const ISerializer* savedPendingSerializer;
        std::size_t savedPendingObject;
        bool savedPendingNext;
    };
    struct TypeOrder
    {
        bool operator()(const boost::serialization::extended_type_info* l,
                        const boost::serialization::extended_type_info* r) const
        {
            return *l < *r;
        }
    };

    int classIDOf(const ISerializer& serializer);
    void afterClass(Record& record);
    void afterHeader(Record& record);
    Record& current(Step expected);

    unsigned int flags;
    std::map<const boost::serialization::extended_type_info*, int, TypeOrder> classIDs;
    std::unordered_map<const ISerializer*, int> classIDsByLoader;
    std::vector<ClassEntry> classes;
    std::vector<ObjectEntry> objects;
    std::vector<Record> records;
    // The object a pointer record has just created is read next without a
    // header, as long as its loader is this one.
    const ISerializer* pendingSerializer = nullptr;
    std::size_t pendingObject = 0;
    bool pendingNext = false;
};

} // namespace ci::serialization
