#pragma once

// Whether this test binary is built with AddressSanitizer. Its shadow memory
// reserves terabytes of address space at start, so a child held to a small
// RLIMIT_AS cannot even start there: such tests bound the child's resident
// memory instead (ASan's hard_rss_limit_mb).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif
