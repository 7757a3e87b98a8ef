// Loops the compiler turns into vector code, built once for each vector
// width the processor may have and chosen when the program starts. That
// choice needs the ELF loader's indirect functions; elsewhere (a Windows
// DLL) the loop is built for the baseline alone, which rounds the same.
#pragma once

#if defined(__ELF__)
#define HOST_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define HOST_VECTOR_CLONES
#endif
