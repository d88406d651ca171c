#pragma once

// Counts calls of the global operator new (replaced for the test program) while an object of
// this class lives.
class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    int Count() const;
};
