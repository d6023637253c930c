// What the program does if the C++ runtime ever has to terminate it: end at once.
#include <cstdlib>

// The runtime's default handler prints the demangled type of an uncaught exception to
// stderr, which a GUI program does not have; replacing it keeps the demangler (about 70 KB
// with the printf it uses) out of the executable. Our code throws no exceptions.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
