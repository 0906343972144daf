#pragma once
// Entry points of the fuzz targets. Under libFuzzer (BRINDLER_LIBFUZZER)
// each target file is a program of its own and its entry is
// LLVMFuzzerTestOneInput; in the replay test every target lives in one
// program, so each entry gets a name of its own.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifdef BRINDLER_LIBFUZZER
#define BRINDLER_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
#else
#define BRINDLER_FUZZ_TARGET(name) int brindlerFuzz_##name(const uint8_t *data, size_t size)
int brindlerFuzz_movement_line(const uint8_t *data, size_t size);
int brindlerFuzz_nth_field(const uint8_t *data, size_t size);
int brindlerFuzz_import_line(const uint8_t *data, size_t size);
int brindlerFuzz_ini_file(const uint8_t *data, size_t size);
int brindlerFuzz_dbf_table(const uint8_t *data, size_t size);
#endif

// A broken promise of a reader is a finding like a crash: abort, so that
// libFuzzer keeps the input and the replay test dies on it.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
