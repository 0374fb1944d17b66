// The math library, loaded at the first computation instead of at start.
//
// Loading libm costs the start about 50 µs and 300 KB of resident pages
// (its own function selectors run at load), though no screen computes before
// the first key. The program's link sends its calls through --wrap to these
// functions, which ask the same libm for the same function, so every result
// is the one the program would get from a libm loaded at start.
#include <dlfcn.h>

#include <complex>
#include <cstdio>
#include <cstdlib>

namespace {

void* Libm() {
  static void* const handle = [] {
    void* opened = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
    if (opened == nullptr) {
      std::fprintf(stderr, "kaldorex : %s\n", dlerror());
      std::abort();
    }
    return opened;
  }();
  return handle;
}

template <typename Function>
Function* Find(const char* name) {
  void* found = dlsym(Libm(), name);
  if (found == nullptr) {
    std::fprintf(stderr, "kaldorex : %s\n", dlerror());
    std::abort();
  }
  return reinterpret_cast<Function*>(found);
}

}  // namespace

// The names the linker gives the wrapped calls.
extern "C" {

double __wrap_pow(double x, double y) {
  static auto* const function = Find<double(double, double)>("pow");
  return function(x, y);
}

double __wrap_log(double x) {
  static auto* const function = Find<double(double)>("log");
  return function(x);
}

double __wrap_log10(double x) {
  static auto* const function = Find<double(double)>("log10");
  return function(x);
}

double __wrap_sqrt(double x) {
  static auto* const function = Find<double(double)>("sqrt");
  return function(x);
}

double __wrap_hypot(double x, double y) {
  static auto* const function = Find<double(double, double)>("hypot");
  return function(x, y);
}

long __wrap_lround(double x) {
  static auto* const function = Find<long(double)>("lround");
  return function(x);
}

// std::complex<double> is passed as C's double complex is.
double __wrap_cabs(std::complex<double> z) {
  static auto* const function = Find<double(std::complex<double>)>("cabs");
  return function(z);
}

}  // extern "C"
