#pragma once
// STW_ADDRESS_SANITIZER is 1 in a build under AddressSanitizer. The engine's own allocators
// (the cell arena, huge-page blocks) then hand out every block from the heap on its own, so
// the sanitizer sees an overflow of any one of them. GCC announces the sanitizer with
// __SANITIZE_ADDRESS__, clang only through __has_feature.

#if defined(__SANITIZE_ADDRESS__)
#define STW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STW_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef STW_ADDRESS_SANITIZER
#define STW_ADDRESS_SANITIZER 0
#endif
