#include "torviMKL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <dlfcn.h>
#include <filesystem>
#include <new>
#include <string>

namespace
{

TEST(MklTableTest, LoaderFillsEveryEntryFromTheApplicationLibraryFolder)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path("/");
    ASSERT_TRUE(torviMKLLoad());
    std::filesystem::current_path(previous);

    const void* const entries[] = {reinterpret_cast<const void*>(mkl_malloc),
                                   reinterpret_cast<const void*>(mkl_free),
                                   reinterpret_cast<const void*>(mkl_free_buffers),
                                   reinterpret_cast<const void*>(mkl_set_num_threads),
                                   reinterpret_cast<const void*>(dnrm2),
                                   reinterpret_cast<const void*>(daxpy),
                                   reinterpret_cast<const void*>(dcopy),
                                   reinterpret_cast<const void*>(dgbmv),
                                   reinterpret_cast<const void*>(mkl_dcsrsymv),
                                   reinterpret_cast<const void*>(mkl_dcsrsv),
                                   reinterpret_cast<const void*>(dcg_init),
                                   reinterpret_cast<const void*>(dcg_check),
                                   reinterpret_cast<const void*>(dcg),
                                   reinterpret_cast<const void*>(dcg_get),
                                   reinterpret_cast<const void*>(dgesv),
                                   reinterpret_cast<const void*>(vdMul),
                                   reinterpret_cast<const void*>(mkl_dcsrsymv_pair),
                                   reinterpret_cast<const void*>(daxpy_nrm2),
                                   reinterpret_cast<const void*>(mkl_dcsrsymv_pair_residual),
                                   reinterpret_cast<const void*>(dcg_jacobi)};
    for (const void* entry : entries)
    {
        ASSERT_NE(entry, nullptr);
        Dl_info info{};
        ASSERT_NE(dladdr(entry, &info), 0);
        const std::filesystem::path library(info.dli_fname);
        EXPECT_TRUE(library.is_absolute()) << library;
        EXPECT_EQ(library.filename(), "libtorviMKL.so");
    }
}

TEST(MklTableTest, LoadingAgainKeepsTheSameRoutines)
{
    ASSERT_TRUE(torviMKLLoad());
    const auto product = mkl_dcsrsymv;
    const auto solve = dgesv;
    ASSERT_TRUE(torviMKLLoad());
    EXPECT_EQ(product, mkl_dcsrsymv);
    EXPECT_EQ(solve, dgesv);
}

TEST(MklTableTest, AllocationIsAlignedAndNeverNull)
{
    ASSERT_TRUE(torviMKLLoad());
    // Blocks of 2 MB and more are mapped on their own and start on a 2 MB
    // boundary; every byte of every block is usable.
    constexpr std::size_t large = std::size_t(2) << 20;
    for (const std::size_t bytes : {std::size_t(0), std::size_t(1), std::size_t(24), std::size_t(1) << 20,
                                    large - 1, large, 5 * large + 3})
        for (const int alignment : {16, 1, 3, 0, -8, 64, 4096})
        {
            void* block = mkl_malloc(bytes, alignment);
            ASSERT_NE(block, nullptr) << bytes << " bytes";
            const auto address = reinterpret_cast<std::uintptr_t>(block);
            EXPECT_EQ(address % 64, 0u) << bytes << " bytes, alignment " << alignment;
            if (alignment == 4096)
            {
                EXPECT_EQ(address % 4096, 0u);
            }
            if (bytes >= large)
            {
                EXPECT_EQ(address % large, 0u) << bytes << " bytes";
            }
            if (bytes > 0)
            {
                auto* const bytesOf = static_cast<unsigned char*>(block);
                std::fill(bytesOf, bytesOf + bytes, static_cast<unsigned char>(bytes));
                EXPECT_EQ(bytesOf[bytes - 1], static_cast<unsigned char>(bytes));
            }
            mkl_free(block);
        }
    mkl_free(nullptr);
}

TEST(MklTableTest, AllocationThatCannotBeHadThrowsInsteadOfReturningNull)
{
    ASSERT_TRUE(torviMKLLoad());
    EXPECT_THROW(mkl_malloc(~std::size_t(0) / 2, 16), std::bad_alloc);
}

TEST(MklTableTest, RoutinesAreReachedThroughTheHandleNotTheGlobalScope)
{
    // The library is opened locally: its names are not visible to a global
    // look-up, and the table's own names are not exported by this program.
    ASSERT_TRUE(torviMKLLoad());
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "torvi_dgesv"), nullptr);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "dgesv"), nullptr);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "daxpy"), nullptr);
}

} // namespace
