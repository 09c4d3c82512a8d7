// A test program whose cases were all left out (as a platform's #if can leave one): it runs no test
// and exits with 0. ctest must not count such a program as passed.
#include <gtest/gtest.h>
