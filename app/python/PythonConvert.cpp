#include "python/PythonConvert.h"

namespace Veltrin
{

bool convert(PyObject*, const boost::any&, PyObjectPtr&)
{
    return false;
}

bool convert(PyObject*, const ci::ParameterMap&, PyObjectPtr&)
{
    return false;
}

bool convert(PyObject*, const std::vector<boost::any>&, PyObjectPtr&)
{
    return false;
}

bool convert(PyObject*, const ci::DescriptorList&, PyObjectPtr&)
{
    return false;
}

bool convert(const PyObjectPtr&, boost::any&)
{
    return false;
}

bool convert(const PyObjectPtr&, ci::ParameterMap&)
{
    return false;
}

bool convert(const PyObjectPtr&, std::vector<boost::any>&)
{
    return false;
}

bool convert(const PyObjectPtr&, ci::DescriptorList&)
{
    return false;
}

bool convert(const PyObjectPtr&, std::vector<int>&)
{
    return false;
}

void PyList_AppendList(const PyObjectPtr&, const PyObjectPtr&) {}

void PyDict_InsertDict(const PyObjectPtr&, const PyObjectPtr&) {}

} // namespace Veltrin
