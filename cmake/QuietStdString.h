// Read first in every file GCC 12 compiles (see CMakeLists.txt): the standard string headers are
// taken in with -Wrestrict off, because GCC 12 at -O3 reports a false overlap inside libstdc++'s
// own string concatenation (GCC bug 105329). The warning still applies to our code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include <string>
#pragma GCC diagnostic pop
