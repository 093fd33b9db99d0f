/*
 * Declares the reference walker and its running tallies with C linkage for C++ callers.
 */
#pragma once
#ifdef __cplusplus
extern "C" {
#endif

struct minwalk_result {
    long long rows;
    long long bytes;
    long long mtimes;
};

void minwalk(const char* root, const char* const* masks, int maskCount, struct minwalk_result* out);

#ifdef __cplusplus
}
#endif
