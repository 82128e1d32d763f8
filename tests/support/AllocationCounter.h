#pragma once
// Counts every heap allocation of the program that links `vorn_alloc_counter`: the library replaces the global
// operator new and delete. Benchmarks and the steady-frame test read the count before and after a frame.
namespace eng::test {

long AllocationCount();

}  // namespace eng::test
