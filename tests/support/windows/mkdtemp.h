// mkdtemp, which the C runtime of Windows lacks, for the tests that make
// folders of their own with it. Forced into the Windows unit tests.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Replaces the trailing XXXXXX of the pattern and creates that folder;
// returns the pattern, or NULL with errno set.
char* mkdtemp(char* pattern);

#ifdef __cplusplus
}
#endif
