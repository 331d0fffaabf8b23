#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

// The libraries must export their entry points and nothing else: any further
// name (an Eigen or libstdc++ instance, a BLAS-like name) could bind to or
// displace a symbol of another library in the process.
namespace
{

std::set<std::string> definedDynamicSymbols(const std::string& library)
{
    const std::string command = std::string(NM_PROGRAM) + " -D --defined-only '" + library + "'";
    std::set<std::string> names;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe))
    {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name)
            names.insert(name);
    }
    pclose(pipe);
    return names;
}

TEST(ExportedSymbolsTest, MklLibraryExportsExactlyItsEntryPoints)
{
    const std::set<std::string> expected = {"torvi_mkl_malloc",
                                            "torvi_mkl_free",
                                            "torvi_mkl_free_buffers",
                                            "torvi_mkl_set_num_threads",
                                            "torvi_dnrm2",
                                            "torvi_daxpy",
                                            "torvi_dcopy",
                                            "torvi_dgbmv",
                                            "torvi_mkl_dcsrsymv",
                                            "torvi_mkl_dcsrsv",
                                            "torvi_dcg_init",
                                            "torvi_dcg_check",
                                            "torvi_dcg",
                                            "torvi_dcg_get",
                                            "torvi_dgesv",
                                            "torvi_vdMul",
                                            "torvi_mkl_dcsrsymv_pair",
                                            "torvi_daxpy_nrm2",
                                            "torvi_mkl_dcsrsymv_pair_residual",
                                            "torvi_dcg_jacobi"};
    EXPECT_EQ(definedDynamicSymbols(MKL_RUNTIME_PATH), expected);
}

TEST(ExportedSymbolsTest, IppLibraryExportsExactlyItsEntryPoints)
{
    const std::set<std::string> expected = {"torvi_ippMalloc", "ippFree", "torvi_ippmLUDecomp_ma_64f",
                                            "torvi_ippmLUBackSubst_mava_64f", "torvi_ippSetNumThreads"};
    EXPECT_EQ(definedDynamicSymbols(IPP_RUNTIME_PATH), expected);
}

} // namespace
